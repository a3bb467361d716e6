/*
 * Builds the handler that answers the time path, working out the time afresh for each request from
 * its own copy of the settings.
 */
#include "tools/time_service/time_handler.h"

namespace devserver {

plat::DateTime TimeNow(const TimeSourceDef& def) {
    const plat::DateTime base = def.fixed ? *def.fixed : plat::UtcNow();
    return base.AddSeconds(def.offsetSeconds);
}

HttpHandler MakeTimeHandler(TimeSourceDef def) {
    return [def](const HttpRequest& request) {
        HttpReply reply;
        // Drops the query: "/a?b" becomes "/a". Without a '?', find gives npos and the whole path
        // is kept.
        const std::string path = request.path.substr(0, request.path.find('?'));
        if (path != kTimePath) {
            reply.status = 404;
            reply.body = "not found\n";
        } else if (request.method != "GET" && request.method != "HEAD") {
            reply.status = 405;
            reply.body = "only GET\n";
        } else {
            reply.body = plat::FormatServiceTime(TimeNow(def));
        }
        return reply;
    };
}

}  // namespace devserver
