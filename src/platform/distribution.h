#pragma once

namespace decant {

// Whether this copy of the game shows the desktop test adverts. A player's copy (the browser
// page, the installed package) carries data/Distribution.json, {"Adverts": "none"}, written by
// the install rules and the browser build: no advert network pays there, so it shows none. A
// development build has no such file and keeps the test panels. --ads asks for them anyway.
// A malformed file is an AssetError naming it.
bool ShowsTestAdverts();

}  // namespace decant
