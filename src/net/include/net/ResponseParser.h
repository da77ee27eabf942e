#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/JsonFields.h"
#include "net/Response.h"

// Turns a game-server answer into the record its caller expects, by API path.
class ResponseParser {
public:
    // Returns the record, or nothing. A parser that cannot read the text sets `error` (the
    // answer then becomes code 100000 with that message); nothing without an error is 100003.
    using Parser = std::function<std::shared_ptr<NetWork::Response>(const std::string& api, const std::string& text,
                                                                   std::string& error)>;

    static inline std::map<std::string, Parser> responseParsers;

    static std::shared_ptr<NetWork::Response> ToObjectEx(const std::string& api, const std::string& text);

    template <class T>
    static Parser Typed() {
        return [](const std::string&, const std::string& text, std::string& error) -> std::shared_ptr<NetWork::Response> {
            auto record = std::make_shared<T>();
            netjson::ReadError err;
            if (!netjson::FromText(text, *record, err)) {
                error = err.message;
                return nullptr;
            }
            return record;
        };
    }

    // A parser for every path of every call in NetWork::GameServerCalls (net/ChargeRequests.h),
    // each reading its call's Answer record. Safe to call more than once.
    static void RegisterChargeParsers();
};
