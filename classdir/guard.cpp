// SPDX-License-Identifier: MIT
// The privilege rule of a class.
#include "classdir/guard.h"

namespace clv {

// Decides what an operation may do from the class's kind and the account, with the kind itself
// read off how the disk writes its files.
Verdict verdict(Operation op, ClassKind kind, Account account) {
    switch (op) {
        case Operation::StudentWork:
        case Operation::ExamsFromGate:
            // ExamsFromGate asks for nothing more, since the command module it comes from has its
            // own password gate.
            return Verdict::Allowed;
        case Operation::CommandModule:
            return Verdict::NeedsPassword;
        case Operation::ExamsDirect:
            return kind == ClassKind::Guarded ? Verdict::NeedsPassword : Verdict::Allowed;
        case Operation::Set:
        case Operation::SetPassword:
        case Operation::Init:
        case Operation::InitLab:
        case Operation::ExportRegister:
        case Operation::Board:
            // In a guarded class Owner and Root both pass; only Other is refused.
            if (kind == ClassKind::Unguarded || account != Account::Other) return Verdict::Allowed;
            return Verdict::Refused;
    }
    return Verdict::Refused;
}

bool holds_group(FileUse use, ClassKind kind) {
    return use == FileUse::ClassFile && kind == ClassKind::Guarded;
}

ClassKind class_kind(const Disk& disk) {
    return disk.written_in_place() ? ClassKind::Guarded : ClassKind::Unguarded;
}

}  // namespace clv
