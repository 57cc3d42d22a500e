#pragma once
// The storyboard's start-up requests and the editor's catalogue requests (Singleton<RequestData>). Each request
// runs as a routine of this component; replies arrive in any order. Replies of an earlier set-up (before the
// last reset) are dropped: every set-up takes a new serial.
//
//   Singleton<RequestData>::Instance()->GetCarryDataJsonData3(carryData);   // topic modes
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

namespace avm {

class RequestData : public engine::Behaviour {
public:
    void GetCarryDataJsonData(const std::string& carryData);
    void GetCarryDataJsonData3(const std::string& carryData);
    void RequestTheatreInfo(const std::string& theatreID);
    int RolelineNo() const;
    void RequestActionTag();
    void RequestActionData(const std::string& id);
    void RequestEmojiInfo(int type);
    void RequestforeGroundInfo();
    void RequestbackGroundInfo();
    // Drops the replies still on their way (the storyboard's reset).
    void newSerial() { ++serial_; }

private:
    void onTheatre(const std::string& reply);
    void onPerson(const std::string& reply);
    void requestTaskActions();
    // The body of a catalogue request: with the business type as screenType except in the room mode; empty
    // when the business type is not a number.
    std::string screenPageBody() const;
    // Runs `fn` only when the reply belongs to the current set-up.
    template <class Fn>
    auto guarded(Fn fn);

    std::uint64_t serial_ = 0;
    engine::RoutineHandle actionDataTask_;
};

}  // namespace avm
