// The login providers by their stored numbers (the user-info section's
// auth_provider, and the gift-code claims).
#pragma once

enum class LoginProvider { GUEST = 0, GOOGLE_PLAY_GAME = 1, GAME_CENTER = 2, FACEBOOK = 3 };
