// SPDX-License-Identifier: MIT
// Who may do what in a class. An unguarded class (every class made without
// --guarded) lets every account do everything its files let it. A guarded one
// (made with --guarded: the instructor's, in the program's group, its files
// readable by the group alone) lets a student sign in, type, record results,
// play and see the report card, and nothing else: the instructor's set-up
// commands need the class's owner (or root), the command module and the exam
// editor need the password.
#pragma once

#include <string_view>

#include "machine/disk.h"

namespace clv {

enum class ClassKind { Unguarded, Guarded };

enum class Account {
    Owner,  // the account that owns the class directory
    Root,
    Other,  // a student's, or another instructor's
};

enum class Operation {
    StudentWork,     // sign in, type, record a result, play, the report card
    CommandModule,   // the instructor's command module, through its password gate
    ExamsFromGate,   // the exam editor, handed over to from the command module
    ExamsDirect,     // the exam editor started any other way
    Set,             // clavitor --set
    SetPassword,     // clavitor --set-password
    Init,            // clavitor --init of a class that is there
    InitLab,         // clavitor --init-lab of a lab that is there
    ExportRegister,  // clavitor --export-register
    Board,           // clavitor --board: every seat and every student's results
};

enum class Verdict { Allowed, NeedsPassword, Refused };

Verdict verdict(Operation op, ClassKind kind, Account account);

// What a refused set-up command says.
inline constexpr const char* not_the_owner = "This class belongs to its instructor; ask them.";

// Whether the program holds its group for a file call: only for a guarded
// class's own files, never for a path the user names.
enum class FileUse { ClassFile, UserNamed };
bool holds_group(FileUse use, ClassKind kind);

// The kind of the class whose files `disk` reads and writes: a guarded class's
// files are written in place (each keeps its owner) and are the group's alone.
ClassKind class_kind(const Disk& disk);

}  // namespace clv
