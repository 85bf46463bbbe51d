// The user's prohibitions for the screen being opened, as the database package answers them:
// "SELECT NVL(torka.pkg_torka.get_NO_INSERT,0) NO_INSERT, ... from DUAL" on "Data_Base". A flag
// is set exactly when its column is 1 (Null counts as 0). A failing query raises, so the screen
// that asked is not opened.
#pragma once

namespace torka::forms {

struct DireitosUsuario {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

DireitosUsuario LeDireitosUsuario();

} // namespace torka::forms
