// The packet logs of a network game (with net_logging on when the game starts): one line per
// game packet sent ("NetSend_srv.log" or "NetSend_clt.log") or received ("NetRecieve_..."),
// with the connection, its protocol state, the packet's kind and command names and its size.
// Only names from the tables and numbers are written, never packet bytes.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>
#include <fstream>
#include <span>

namespace ai {

class NetPacketLog {
public:
    // Opens both files in the working folder, replacing old ones, when net_logging is on; the
    // role is "srv" or "clt". A file that does not open leaves both logs off for the game.
    void Open(const char* role);
    void Close();
    bool IsOpen() const { return m_open; }
    // One line into the outgoing or incoming log, while the logs are open and net_logging is on.
    void Write(int connection, int state, std::span<const uint8_t> packet, bool outgoing);

    // The line of one packet, with its line break.
    static CStr FormatLine(int connection, int state, std::span<const uint8_t> packet);

private:
    std::ofstream m_incoming;
    std::ofstream m_outgoing;
    bool m_open = false;
};

}  // namespace ai
