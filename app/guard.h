// SPDX-License-Identifier: MIT
// Guarded classes on the command line: which runs keep the program's group,
// the class owner's set-up commands, and making a class (or a lab) guarded.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/cli.h"
#include "classdir/guard.h"
#include "machine/group_guarded_files.h"

namespace clv {

// The kind of the class directory `dir` and the running account's place in it,
// for a program whose group is `group` (nothing: not installed setgid, and so
// no class is guarded for it).
ClassKind kind_of_dir(const std::filesystem::path& dir, std::optional<gid_t> group);
Account account_in(const std::filesystem::path& dir);

// Whether the command line works in a guarded class, so the run keeps its group
// (to hold it around that class's file calls alone).
bool keeps_group(const CommandLine& cl, gid_t group);

// Whether the set-up command of `cl` is refused to this account: the class
// directories it would change or export (this one, those named, the one made
// again), one of which is guarded and not this account's.
bool refused_to_account(const CommandLine& cl, std::optional<gid_t> group);

// Whether a class directory, as opened, may be used by an owner's set-up
// command with the group held.
bool owner_may_use(const struct stat& dir, gid_t group);

// --init DIR --guarded, --init-lab DIR N --guarded: the class directory (each of
// the lab's, and the lab folder) made as without --guarded, with `group` held
// and nothing readable by anyone but this account meanwhile, then made the
// instructor's and the group's alone: folders 2771 (a student may enter one, not
// list it), files 0660, the journal, the lock and the history made, and every
// file that belongs to another account (a class guarded after seats wrote in
// it) replaced by this account's own copy. Where the class is there already, it
// is guarded as it is. Returns an error message or nothing.
std::optional<std::string> init_guarded(const CommandLine& cl, const std::string& data, gid_t group,
                                        GroupPrivilege& privilege);

}  // namespace clv
