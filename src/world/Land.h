#pragma once

// A land's number, 1 to 5.
using LAND = int;
constexpr LAND LAND_COUNT = 5;
