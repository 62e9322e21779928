// SPDX-License-Identifier: MIT
// The program's own group, when it is installed setgid (the package installs it
// setgid `clavitor`): let go of at once as the program starts, taken back only
// around the file calls of a guarded class, and given up for good by a run
// that has no guarded class to work in, which then runs as any other program.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>

#include "machine/group_guarded_files.h"

namespace clv::real {

// First thing in main: the group the program was started with, when it is not
// the account's own (set-group-ID), now no longer effective (it stays the saved
// group, to be taken back). Nothing when the program is not setgid.
std::optional<gid_t> let_go_of_group_at_start();

// The group `clavitor` of the system, for root running a program that is not
// installed setgid (the group a guarded class is made in).
std::optional<gid_t> system_clavitor_group();

// A run with no guarded class to work in: the saved group goes too, for good,
// and the process may dump core again as any other.
void give_up_group();

// A run that keeps its group: everything a set-group-ID program must not take
// from whoever starts it is put in order before any library reads it. The
// environment keeps only what the program needs, with values checked (no
// terminfo, library, SDL, ALSA, PulseAudio, X input method or CUPS settings;
// sound through PulseAudio alone); no core dumps, and no tracing by the account;
// descriptors 0-2 open (on /dev/null where closed) and every other one closed;
// every signal's default handling and none blocked; the file size limit as high
// as the hard one allows. The umask is the program's own while the group is held.
void harden_kept_group();

// The group taken and given back with setegid(2), the process kept undumpable
// (a change of the effective group may make it dumpable again) and the umask
// 007 while it is held.
class SetgidGroup final : public GroupPrivilege {
  public:
    explicit SetgidGroup(gid_t group) : m_group(group) {}
    void raise(std::string_view call, std::string_view name) override;
    void drop() override;

  private:
    gid_t m_group;
    mode_t m_umask = 0;
};

// Whether the environment variable `name` with `value` is kept by
// harden_kept_group (what is kept, and what values pass).
bool kept_variable(std::string_view name, std::string_view value);

}  // namespace clv::real
