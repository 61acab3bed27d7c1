#pragma once
// Turns the editor's live updates off while a file is loaded into the store,
// and on again when the load ends, whether it completes or stops on an error.
#include "veltrano/core/Editor.h"

namespace vt {

class BulkUpdate {
public:
    explicit BulkUpdate(Editor& ed) : ed_(ed) { ed_.state.LiveUpdates = 0; }
    ~BulkUpdate() {
        if (ed_.state.LiveUpdates <= 0) ed_.state.LiveUpdates = 1;
    }
    BulkUpdate(const BulkUpdate&) = delete;
    BulkUpdate& operator=(const BulkUpdate&) = delete;

private:
    Editor& ed_;
};

} // namespace vt
