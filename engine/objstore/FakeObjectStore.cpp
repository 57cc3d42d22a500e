#include "engine/objstore/FakeObjectStore.h"

#include <fstream>
#include <iterator>

namespace engine {

struct FakeObjectStore::State {
    std::vector<Put> puts;
    int failures = 0;
    std::string failure;
    int clients = 0;
    int nextId = 1;
};

namespace {

class FakeClient : public ObjectStoreClient {
public:
    FakeClient(std::shared_ptr<FakeObjectStore::State> state, std::string endpoint, ObjectStoreCredentials credentials)
        : state_(std::move(state)), endpoint_(std::move(endpoint)), credentials_(std::move(credentials)) {}

    std::string putObject(const std::string& bucket, const std::string& key, const std::string& localFile) override {
        auto& s = *state_;
        if (s.failures != 0) {
            if (s.failures > 0) --s.failures;
            throw ObjectStoreError(s.failure);
        }
        std::ifstream in(localFile, std::ios::binary);
        if (!in) throw ObjectStoreError("cannot read the file to upload: " + localFile);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        s.puts.push_back({endpoint_, credentials_, bucket, key, std::move(bytes)});
        return "fake-request-" + std::to_string(s.nextId++);
    }

private:
    std::shared_ptr<FakeObjectStore::State> state_;
    std::string endpoint_;
    ObjectStoreCredentials credentials_;
};

}  // namespace

FakeObjectStore::FakeObjectStore() : state_(std::make_shared<State>()) {
    previous_ = ObjectStoreClient::installFactory(
        [state = state_](const std::string& endpoint, const ObjectStoreCredentials& credentials) {
            ++state->clients;
            return std::make_unique<FakeClient>(state, endpoint, credentials);
        });
}

FakeObjectStore::~FakeObjectStore() { ObjectStoreClient::installFactory(std::move(previous_)); }

void FakeObjectStore::failNext(int count, std::string message) {
    state_->failures = count;
    state_->failure = std::move(message);
}

const std::vector<FakeObjectStore::Put>& FakeObjectStore::puts() const { return state_->puts; }

int FakeObjectStore::clientsMade() const { return state_->clients; }

}  // namespace engine
