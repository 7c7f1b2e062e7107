#pragma once

#include <string>

// The path of the card file that an old file becomes: in the source's folder,
// unchanged, the file name cut at its first ".", upper-cased, with ".vl" for
// an old user list (the name contains "V-LISTE") and ".vk" for anything else.
// "/daten/engl.neu.v0" gives "/daten/ENGL.vk", "/daten/v-liste" gives
// "/daten/V-LISTE.vl".
std::string UpgradeName(const std::string& source);
