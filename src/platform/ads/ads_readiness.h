#pragma once

namespace decant {

// How the desktop test adverts answer "is an advert ready?" (the app's --ads option).
enum class AdsReadiness { Always, Never, Random };

}  // namespace decant
