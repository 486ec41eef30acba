#pragma once

/* What the client-object tests share: building a client object for a path
 * of the stand-in service, the three forms of an operation as one table row,
 * and the error every form must bring back. */

#include "kx-errors.h"
#include "kx-test-errors.h"
#include "kx-test-main-loop.h"
#include "kx-test-modem-service.h"

#include <functional>
#include <string>

namespace kx::test {

/* A client object of type for path on the client connection, built through
 * the initable interface as the modem builds its children. */
template <typename T>
T *
client_object_new (ModemService &service, GType type, const char *path, const char *interface)
{
  g_autoptr (GError) error = NULL;
  gpointer object = g_initable_new (type, NULL, &error,
                                    "g-flags", G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                    "g-name", "org.freedesktop.Kolvex1",
                                    "g-connection", service.client (),
                                    "g-object-path", path,
                                    "g-interface-name", interface,
                                    NULL);
  g_assert_no_error (error);
  return static_cast<T *> (object);
}

/* One operation of a client object in its forms: the asynchronous starter
 * with its _finish, and _sync. Both run the operation with fixed arguments
 * and return whether it succeeded. */
template <typename T>
struct Operation {
  const char *name;
  const char *method;           /* the D-Bus method it sends */
  const char *wire;             /* what the service records: "Enable (false,)" */
  std::function<void (T *, GAsyncReadyCallback, gpointer)> start;
  std::function<gboolean (T *, GAsyncResult *, GError **)> finish;
  std::function<gboolean (T *, GError **)> sync;
};

/* The error replies every operation is tried with, one per domain sort. */
struct ErrorReply {
  const char *name;             /* D-Bus error name */
  GQuark (*domain) (void);
  gint code;
};

inline const ErrorReply error_replies[] = {
  { "org.freedesktop.Kolvex1.Error.Core.WrongState", kx_core_error_quark, KX_CORE_ERROR_WRONG_STATE },
  { "org.freedesktop.Kolvex1.Error.MobileEquipment.IncorrectPassword",
    kx_mobile_equipment_error_quark, KX_MOBILE_EQUIPMENT_ERROR_INCORRECT_PASSWORD },
  { "org.freedesktop.Kolvex1.Error.Connection.NoCarrier", kx_connection_error_quark,
    KX_CONNECTION_ERROR_NO_CARRIER },
};

/* Runs op in both forms against the service: each reaches the wire as
 * op.wire and succeeds; then, for each error reply, each form fails with
 * that domain and code. */
template <typename T>
void
check_operation (ModemService &service, T *object, const Operation<T> &op)
{
  g_test_message ("operation %s", op.name);
  for (bool async : { true, false }) {
    service.clear_calls ();
    g_autoptr (GError) error = NULL;
    gboolean ok;
    if (async) {
      g_autoptr (GAsyncResult) res = await ([&] (GAsyncReadyCallback callback, gpointer data) {
        op.start (object, callback, data);
      });
      g_assert_true (g_async_result_get_source_object (res) == G_OBJECT (object));
      g_object_unref (object);  /* the reference get_source_object took */
      ok = op.finish (object, res, &error);
    } else {
      ok = op.sync (object, &error);
    }
    g_assert_no_error (error);
    g_assert_true (ok);
    service.assert_calls ({ op.wire });

    for (const ErrorReply &reply : error_replies) {
      service.fail (op.method, reply.name, "refused");
      g_clear_error (&error);
      if (async) {
        g_autoptr (GAsyncResult) res = await ([&] (GAsyncReadyCallback callback, gpointer data) {
          op.start (object, callback, data);
        });
        ok = op.finish (object, res, &error);
      } else {
        ok = op.sync (object, &error);
      }
      g_assert_false (ok);
      assert_remote_error (error, reply.domain (), reply.code, "refused");
      service.fail (op.method, NULL);
    }
  }
}

/* Starts op with a cancellable that is cancelled at once: the operation
 * ends with GIO's cancelled error. */
template <typename T>
void
check_cancelled (T *object, const std::function<void (T *, GCancellable *, GAsyncReadyCallback,
                                                      gpointer)> &start,
                 const std::function<gboolean (T *, GAsyncResult *, GError **)> &finish)
{
  g_autoptr (GCancellable) cancellable = g_cancellable_new ();
  g_autoptr (GError) error = NULL;
  g_autoptr (GAsyncResult) res = await ([&] (GAsyncReadyCallback callback, gpointer data) {
    start (object, cancellable, callback, data);
    g_cancellable_cancel (cancellable);
  });
  g_assert_false (finish (object, res, &error));
  g_assert_error (error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

/* Starts an operation the service holds (hold() its method first), makes the
 * service leave the bus and returns the error the operation finished with:
 * the bus's own, as from a peer. */
template <typename T>
GError *
vanish_mid_call (ModemService &service, T *object,
                 const std::function<void (T *, GAsyncReadyCallback, gpointer)> &start,
                 const std::function<gboolean (T *, GAsyncResult *, GError **)> &finish)
{
  GAsyncResult *result = NULL;
  start (object,
         [] (GObject *, GAsyncResult *res, gpointer data) {
           *static_cast<GAsyncResult **> (data) = G_ASYNC_RESULT (g_object_ref (res));
         },
         &result);
  service.wait_calls (1);
  service.vanish ();
  wait_until ([&] { return result != NULL; });
  GError *error = NULL;
  g_assert_false (finish (object, result, &error));
  g_object_unref (result);
  g_assert_true (g_dbus_error_is_remote_error (error));
  return error;
}

/* The domains the client maps, registered as the manager registers them:
 * tests that make no manager call this first. */
inline void
register_error_domains (void)
{
  kx_core_error_quark ();
  kx_mobile_equipment_error_quark ();
  kx_connection_error_quark ();
  kx_serial_error_quark ();
  kx_message_error_quark ();
  kx_cdma_activation_error_quark ();
}

/* Watches the method calls the client connection sends (D-Bus member name,
 * any interface): counts them and, when cancel_at is set, cancels
 * `cancellable` as the cancel_at-th goes out. A child object's construction
 * starts with GetNameOwner, so watching that member counts constructions and
 * can fail the n-th one deterministically. */
class CallWatch {
public:
  CallWatch (GDBusConnection *connection, const char *member, guint cancel_at = 0,
             GCancellable *cancellable = NULL)
    : connection_ (connection), state_ (new State { member, cancel_at, NULL, 0 })
  {
    if (cancellable != NULL)
      state_->cancellable = G_CANCELLABLE (g_object_ref (cancellable));
    /* The state goes with the filter: the worker may still hold the filter
     * for a moment after removal. */
    id_ = g_dbus_connection_add_filter (connection_, filter, state_,
                                        [] (gpointer data) { delete static_cast<State *> (data); });
  }
  ~CallWatch () { g_dbus_connection_remove_filter (connection_, id_); }
  CallWatch (const CallWatch &) = delete;
  CallWatch &operator= (const CallWatch &) = delete;

  guint count () const { return (guint) g_atomic_int_get (&state_->count); }

private:
  struct State {
    std::string member;
    guint cancel_at;
    GCancellable *cancellable;
    gint count;
    ~State () { g_clear_object (&cancellable); }
  };

  /* Runs on the connection's worker thread. */
  static GDBusMessage *
  filter (GDBusConnection *, GDBusMessage *message, gboolean incoming, gpointer data)
  {
    auto *state = static_cast<State *> (data);
    if (incoming || g_dbus_message_get_message_type (message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL ||
        g_strcmp0 (g_dbus_message_get_member (message), state->member.c_str ()) != 0)
      return message;
    guint n = (guint) g_atomic_int_add (&state->count, 1) + 1;
    if (state->cancellable != NULL && n == state->cancel_at)
      g_cancellable_cancel (state->cancellable);
    return message;
  }

  GDBusConnection *connection_;
  State *state_;
  guint id_ = 0;
};

/* ---- Text reads and refused arguments --------------------------------- */

/* A text accessor pair of a client object: get_ and dup_ read `before`,
 * and `after` once the service has changed it (NULL: no text). */
template <typename T>
struct TextRead {
  const gchar *(*get) (T *);
  gchar *(*dup) (T *);
  const char *before;
  const char *after;
};

/* Each row's get_ and dup_ read its `before` text, or its `after` one. */
template <typename T, gsize N>
void
assert_texts (T *object, const TextRead<T> (&rows)[N], bool after)
{
  for (const TextRead<T> &row : rows) {
    const char *expected = after ? row.after : row.before;
    g_assert_cmpstr (row.get (object), ==, expected);
    g_autofree gchar *copy = row.dup (object);
    g_assert_cmpstr (copy, ==, expected);
  }
}

/* An argument the object refuses: both forms log the critical matching
 * pattern, the blocking form returns its neutral value (sync says whether
 * it did), the callback is never called and nothing reaches the service. */
template <typename T>
void
check_refused (ModemService &service, T *object, const char *pattern,
               const std::function<bool (T *)> &sync,
               const std::function<void (T *, GAsyncReadyCallback, gpointer)> &start)
{
  g_assert_true (assert_critical (pattern, [&] { return sync (object); }));
  assert_critical (pattern, [&] {
    start (object, +[] (GObject *, GAsyncResult *, gpointer) { g_assert_not_reached (); }, NULL);
  });
  while (g_main_context_iteration (NULL, FALSE))
    ;
  service.assert_calls ({});
}

} // namespace kx::test
