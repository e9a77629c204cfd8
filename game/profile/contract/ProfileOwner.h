// The profile layer's own profile, as the shell finds it: null while the
// profile's library is not in the build (the shell's stand-ins answer then).
#pragma once

namespace Kivo {
class ProfileServices;
}

namespace GamePlay {

class LoginProfile;
class TProfile;

// The profile GetProfile answers with when none is installed.
TProfile* OwnProfile();
// The shell's profile services over the own profile; the services the
// profile does not keep go on to the stand-in given.
Kivo::ProfileServices* OwnProfileServices(Kivo::ProfileServices* standIn, LoginProfile* standInLogin);
// The login part of the same object (null while there is none).
LoginProfile* OwnLoginProfile();

}  // namespace GamePlay
