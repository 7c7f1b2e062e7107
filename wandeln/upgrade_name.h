#pragma once

#include <string>

// The bare name of the card file that an old file becomes: the source's file
// name without its folder, cut at its first ".", upper-cased, with ".vl" for
// an old user list (the name contains "V-LISTE") and ".vk" for anything else.
// "/daten/engl.neu.v0" gives "ENGL.vk", "/daten/v-liste" gives "V-LISTE.vl".
std::string UpgradeName(const std::string& source);
