#pragma once
// Ids of vigilet's resources (vigilet.rc includes this too, so plain
// defines only).

#define IDI_VIGILET 1
#define IDI_VIGILET_ALERT 2
