#pragma once
// The envelopes of every message to the host. Keys are the field names, written in this order; an absent
// text is written as null.
#include <optional>
#include <string>

#include "engine/json/RawJson.h"
#include "engine/json/Record.h"

namespace avm {

// The general envelope; code is "200" or absent.
struct SendMsgData {
    std::optional<std::string> id;
    std::optional<std::string> code;
    std::optional<std::string> data;
};
AVM_RECORD(SendMsgData, id, code, data)

// An envelope whose data is a text, usually the JSON text of a payload record (so it travels as a string).
struct Msg {
    std::optional<std::string> id;
    std::optional<std::string> data;
};
AVM_RECORD(Msg, id, data)

// The command-done message {"id":1002,"data":null}. The storyboard also copies its storyboard through this
// record: `data` then holds the storyboard's JSON as a nested object.
struct ToAppData {
    int id = 0;
    engine::json::RawJson data;
};
AVM_RECORD(ToAppData, id, data)

// A usage event; eventData is absent or the JSON text of an event record.
struct StatisticsMsg {
    std::optional<std::string> eventId;
    std::optional<std::string> eventData;
};
AVM_RECORD(StatisticsMsg, eventId, eventData)

struct UnityErrorData_data {
    std::optional<std::string> condition;
    std::optional<std::string> stackTrace;
};
AVM_RECORD(UnityErrorData_data, condition, stackTrace)

// The error report (8888).
struct UnityErrorData {
    std::optional<std::string> id;
    std::optional<UnityErrorData_data> data;
};
AVM_RECORD(UnityErrorData, id, data)

struct BusinessData_data {
    std::optional<std::string> content;
    std::optional<std::string> enable;
};
AVM_RECORD(BusinessData_data, content, enable)

// The done-button state and a few notices without data.
struct BusinessData {
    std::optional<std::string> id;
    std::optional<BusinessData_data> data;
};
AVM_RECORD(BusinessData, id, data)

// The payload of the host's dialogs: 9010 (two buttons; the functions name the host commands sent back) and
// 9020 (a tip; functions empty).
struct Android_Tips {
    std::string tips_title;
    std::string tips_content;
    std::string tips_imgUrl;
    std::string tips_leftBtn;
    std::string tips_leftColor;
    std::string tips_rightBtn;
    std::string tips_rightColor;
    std::string tips_leftBtnFunction;
    std::string tips_rightBtnFunction;
};
AVM_RECORD(Android_Tips, tips_title, tips_content, tips_imgUrl, tips_leftBtn, tips_leftColor, tips_rightBtn,
           tips_rightColor, tips_leftBtnFunction, tips_rightBtnFunction)

}  // namespace avm
