// SPDX-License-Identifier: MIT
// The privilege rule: which operation, in which kind of class, by which
// account, is allowed, needs the password or is refused; when the group is
// held; and which class a journal makes guarded.
#include "classdir/guard.h"

#include <gtest/gtest.h>

#include "sim/sim_machine.h"

namespace clv {
namespace {

constexpr Verdict A = Verdict::Allowed;
constexpr Verdict P = Verdict::NeedsPassword;
constexpr Verdict R = Verdict::Refused;

TEST(Guard, EachOperationInEachKindOfClassByEachAccount) {
    struct Row {
        Operation op;
        const char* what;
        // Owner, root, another account: in an unguarded class, then in a guarded one.
        Verdict unguarded[3];
        Verdict guarded[3];
    };
    const Row rows[] = {
        {Operation::StudentWork, "sign in, type, record, play", {A, A, A}, {A, A, A}},
        {Operation::CommandModule, "the command module", {P, P, P}, {P, P, P}},
        {Operation::ExamsFromGate, "the exam editor from the gate", {A, A, A}, {A, A, A}},
        {Operation::ExamsDirect, "the exam editor started directly", {A, A, A}, {P, P, P}},
        {Operation::Set, "--set", {A, A, A}, {A, A, R}},
        {Operation::SetPassword, "--set-password", {A, A, A}, {A, A, R}},
        {Operation::Init, "--init again", {A, A, A}, {A, A, R}},
        {Operation::InitLab, "--init-lab again", {A, A, A}, {A, A, R}},
        {Operation::ExportRegister, "--export-register", {A, A, A}, {A, A, R}},
        {Operation::Board, "--board", {A, A, A}, {A, A, R}},
    };
    const Account accounts[] = {Account::Owner, Account::Root, Account::Other};
    for (const Row& row : rows) {
        for (int a = 0; a < 3; ++a) {
            SCOPED_TRACE(std::string(row.what) + ", account " + std::to_string(a));
            EXPECT_EQ(verdict(row.op, ClassKind::Unguarded, accounts[a]), row.unguarded[a]);
            EXPECT_EQ(verdict(row.op, ClassKind::Guarded, accounts[a]), row.guarded[a]);
        }
    }
}

TEST(Guard, TheGroupIsHeldForAGuardedClassFilesAlone) {
    EXPECT_TRUE(holds_group(FileUse::ClassFile, ClassKind::Guarded));
    EXPECT_FALSE(holds_group(FileUse::UserNamed, ClassKind::Guarded));
    EXPECT_FALSE(holds_group(FileUse::ClassFile, ClassKind::Unguarded));
    EXPECT_FALSE(holds_group(FileUse::UserNamed, ClassKind::Unguarded));
}

TEST(Guard, AClassWithAJournalIsGuarded) {
    SimMachine sim;
    EXPECT_EQ(class_kind(sim.machine().disk()), ClassKind::Unguarded);
    sim.put_file(journal_file_name, "");
    EXPECT_EQ(class_kind(sim.machine().disk()), ClassKind::Guarded);
}

}  // namespace
}  // namespace clv
