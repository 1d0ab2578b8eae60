#pragma once

// What the RS-232 button shows: light green closed, red open without the receiver's CTS,
// green running, grey a level request due without CTS.
enum class LinkColour { Hellgruen, Rot, Gruen, Grau };
