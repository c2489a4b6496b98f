/*
 * Copies each /xinfo and /status reply into a public vector, oldest first, for tests to read
 * directly.
 */
#pragma once

#include "link/OscCom.h"

#include <algorithm>
#include <string>
#include <vector>

/** Stands where the connection page stands: keeps the "/xinfo" and "/status" replies the link
    hands it. */
class RecordingConnectionPage : public osc::ConnectionHandler
{
public:
    struct Xinfo { std::string ip, name, model, firmware; };
    struct Status { std::string ip, name; };

    void handleXinfoReply (const char* ip, const char* name, const char* model, const char* firmware) override
    {
        /* The char pointers are copied into strings here, so the record outlives the buffers the
           link passes. */
        xinfo.push_back ({ ip, name, model, firmware });
    }

    void handleStatusReply (const char* ip, const char* name) override
    {
        status.push_back ({ ip, name });
    }

    /* Compares the names of all xinfo replies kept so far. */
    bool hasXinfoNamed (const std::string& name) const
    {
        return std::any_of (xinfo.begin(), xinfo.end(), [&] (const Xinfo& x) { return x.name == name; });
    }

    std::vector<Xinfo> xinfo;
    std::vector<Status> status;
};
