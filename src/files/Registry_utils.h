// The logged-in user's name and initials.
#pragma once

#include <string>

namespace Registry_utils {

// The user name of the process's effective user, as the password database
// gives it. Raises Platform::EOSError when the system cannot tell.
std::u16string Registry_Current_User();
// The first two upper-case letters of that name, in order (fewer when the
// name has fewer).
std::u16string Registry_Current_User_Initials();

// The initials rule on its own, for any name.
std::u16string InitialsOf(std::u16string_view name);

}  // namespace Registry_utils
