#pragma once

// Integer failure codes that the receiver layer raises as RigError; every entry point from the
// event loop catches them.
inline constexpr int RIGERR_SPLITSTR = 10;     // a reply lacks an expected field key
inline constexpr int RIGERR_MEMORY_READ = 11;  // a status reply is malformed or refused
inline constexpr int RIGERR_CANCEL = 20;       // the connect's report knows it as "calcel"
inline constexpr int RIGERR_NO_RECEIVER = 21;  // no receiver answered
inline constexpr int RIGERR_MEMORY_WRITE = 31; // memory could not be written
// The receiver stopped answering, or its line garbles what it says: nothing more is sent until
// the port is opened again, and the view ends the connection.
inline constexpr int RIGERR_LINK_LOST = 40;

struct RigError
{
    int code;
};
