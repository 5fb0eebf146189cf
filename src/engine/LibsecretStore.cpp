#include "engine/LibsecretStore.h"

#include "engine/AppInfo.h"
#include "engine/Log.h"

#include <cstdlib>
#include <libsecret/secret.h>
#include <sys/stat.h>

namespace engine {
namespace {

// One asynchronous keyring call. It lives on the heap and the completion frees it, so a call
// that we stop waiting for can still complete safely later.
struct PendingCall {
    bool done = false;
    bool abandoned = false;
    GAsyncResult* result = nullptr;

    ~PendingCall() {
        if (result != nullptr) {
            g_object_unref(result);
        }
    }

    static void OnDone(GObject*, GAsyncResult* result, gpointer data) {
        auto* call = static_cast<PendingCall*>(data);
        if (call->abandoned) {
            delete call;
            return;
        }
        call->result = G_ASYNC_RESULT(g_object_ref(result));
        call->done = true;
    }
};

// Where GDBus would find the session bus. Without one, libsecret would try to start a bus
// through X11 or wait on a socket that nobody serves; we do not let it.
bool SessionBusKnown() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        address != nullptr && address[0] != '\0') {
        return true;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/') {
        struct stat info {};
        const std::string socket = std::string(runtime) + "/bus";
        return stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
    }
    return false;
}

gboolean OnDeadline(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

} // namespace

struct LibsecretStore::Impl {
    enum class State { Unknown, Up, Down };

    std::string schemaName;
    SecretSchema schema{};
    std::chrono::milliseconds timeout;
    GMainContext* context = nullptr;
    State state = State::Unknown;

    Impl(std::string name, std::chrono::milliseconds wait)
        : schemaName(std::move(name)), timeout(wait), context(g_main_context_new()) {
        schema.name = schemaName.c_str();
        schema.flags = SECRET_SCHEMA_NONE;
        schema.attributes[0] = {KEY_ATTRIBUTE, SECRET_SCHEMA_ATTRIBUTE_STRING};
        schema.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
    }

    ~Impl() { g_main_context_unref(context); }

    void GoDown(const std::string& reason) {
        if (state != State::Down) {
            state = State::Down;
            Log::Warning("SecretStore: no keyring answered (" + reason +
                         "); credentials are not kept");
        }
    }

    // True when calls may go to the keyring at all.
    bool Reachable() {
        if (state == State::Unknown && !SessionBusKnown()) {
            GoDown("no D-Bus session bus");
        }
        return state != State::Down;
    }

    // Starts a call on our own main context and runs that context until the call completes
    // or the time is up. Returns the result (owned by the returned call), or null after a
    // time-out, in which case the store goes down.
    template <typename Start> std::unique_ptr<PendingCall> Run(Start start) {
        auto* call = new PendingCall();
        GCancellable* cancellable = g_cancellable_new();
        g_main_context_push_thread_default(context);
        start(cancellable, call);

        bool late = false;
        GSource* deadline = g_timeout_source_new(static_cast<guint>(timeout.count()));
        g_source_set_callback(deadline, OnDeadline, &late, nullptr);
        g_source_attach(deadline, context);
        while (!call->done && !late) {
            g_main_context_iteration(context, TRUE);
        }
        g_source_destroy(deadline);
        g_source_unref(deadline);

        if (!call->done) {
            // Cancelling lets the completion arrive soon; give it a short moment, then leave
            // the call to free itself whenever it ends.
            g_cancellable_cancel(cancellable);
            bool grace = false;
            GSource* wait = g_timeout_source_new(static_cast<guint>(CANCEL_GRACE.count()));
            g_source_set_callback(wait, OnDeadline, &grace, nullptr);
            g_source_attach(wait, context);
            while (!call->done && !grace) {
                g_main_context_iteration(context, TRUE);
            }
            g_source_destroy(wait);
            g_source_unref(wait);
        }
        g_main_context_pop_thread_default(context);
        g_object_unref(cancellable);

        if (!call->done) {
            call->abandoned = true;
            GoDown("no answer within " + std::to_string(timeout.count()) + " ms");
            return nullptr;
        }
        return std::unique_ptr<PendingCall>(call);
    }

    // Reads the outcome of a finished call; an error takes the store down.
    bool Check(GError* error) {
        if (error == nullptr) {
            state = State::Up;
            return true;
        }
        GoDown(error->message != nullptr ? error->message : "unknown error");
        g_error_free(error);
        return false;
    }

    std::optional<std::string> Lookup(const std::string& key) {
        if (!Reachable()) {
            return std::nullopt;
        }
        auto call = Run([&](GCancellable* cancellable, PendingCall* pending) {
            secret_password_lookup(&schema, cancellable, PendingCall::OnDone, pending,
                                   KEY_ATTRIBUTE, key.c_str(), nullptr);
        });
        if (!call) {
            return std::nullopt;
        }
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_finish(call->result, &error);
        if (!Check(error) || secret == nullptr) {
            return std::nullopt;
        }
        std::string value(secret);
        // Wipes the keyring's copy before freeing it.
        secret_password_free(secret);
        return value;
    }
};

LibsecretStore::LibsecretStore(std::string schemaName, std::chrono::milliseconds timeout)
    : impl_(std::make_unique<Impl>(std::move(schemaName), timeout)) {}

LibsecretStore::~LibsecretStore() = default;

bool LibsecretStore::Available() {
    if (impl_->Reachable() && impl_->state == Impl::State::Unknown) {
        impl_->Lookup("");
    }
    return impl_->state != Impl::State::Down;
}

bool LibsecretStore::Store(const std::string& key, const std::string& secret) {
    if (secret.find('\0') != std::string::npos) {
        // The keyring keeps text; a cut-off secret would be a wrong one.
        Log::Warning("SecretStore: a secret with a NUL character is not kept");
        return false;
    }
    if (!impl_->Reachable()) {
        return false;
    }
    const std::string label = AppInfo::ProductName() + " (" + key + ")";
    auto call = impl_->Run([&](GCancellable* cancellable, PendingCall* pending) {
        secret_password_store(&impl_->schema, SECRET_COLLECTION_DEFAULT, label.c_str(),
                              secret.c_str(), cancellable, PendingCall::OnDone, pending,
                              KEY_ATTRIBUTE, key.c_str(), nullptr);
    });
    if (!call) {
        return false;
    }
    GError* error = nullptr;
    const gboolean stored = secret_password_store_finish(call->result, &error);
    return impl_->Check(error) && stored;
}

std::optional<std::string> LibsecretStore::Lookup(const std::string& key) {
    return impl_->Lookup(key);
}

bool LibsecretStore::Remove(const std::string& key) {
    if (!impl_->Reachable()) {
        return false;
    }
    auto call = impl_->Run([&](GCancellable* cancellable, PendingCall* pending) {
        secret_password_clear(&impl_->schema, cancellable, PendingCall::OnDone, pending,
                              KEY_ATTRIBUTE, key.c_str(), nullptr);
    });
    if (!call) {
        return false;
    }
    GError* error = nullptr;
    // The result says whether an item was there; either way none is left.
    secret_password_clear_finish(call->result, &error);
    return impl_->Check(error);
}

} // namespace engine
