#pragma once

// Where a song file is found: the song server (with the download cache in front) or the installed
// asset packs.
enum class AddressType { Http = 0, Local = 1 };
