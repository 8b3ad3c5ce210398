#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

// The remote values as this machine keeps them: integers and texts by key.
// This class keeps them in memory only (tests, headless runs);
// FileValueStore also keeps them on disk.
class ValueStore {
public:
    using Value = std::variant<std::int64_t, std::string>;

    virtual ~ValueStore() = default;

    // Nothing when the key was never stored.
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    // Changes between these two are kept together: they are persisted
    // once, in one save, when the outermost batch ends.
    void beginBatch() { ++batches_; }
    void endBatch();
    // A batch for as long as it lives.
    class Batch {
    public:
        explicit Batch(ValueStore& store) : store_(store) { store_.beginBatch(); }
        ~Batch() { store_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ValueStore& store_;
    };

protected:
    // Called after every change, or once after a batch of them.
    virtual void persist() {}

    std::map<std::string, Value> values_;

private:
    int batches_ = 0;
    bool changedInBatch_ = false;
};

// Values kept in a JSON file, replaced atomically on every change:
//   {"version":1,"values":{"coins":50,"userData":"{\"level_0_0\":0}"}}
// Temporaries of interrupted saves are removed when the store opens.
// A file that cannot be read as such (or is larger than kMaxSavedFileSize) is
// kept aside as "<file>.bad" and the store starts empty; a member of another
// type is left out, the file still being kept aside before the readable rest
// is written back. A file that can't be kept aside stays as it is: the
// store then keeps its values in memory only.
class FileValueStore : public ValueStore {
public:
    static constexpr int kVersion = 1;

    explicit FileValueStore(std::string path);
    // "local_store.json" in the user's data folder.
    static std::string defaultPath();

    const std::string& getPath() const { return path_; }

private:
    void load();
    void persist() override;
    std::string path_;
    bool writable_ = true;
};
