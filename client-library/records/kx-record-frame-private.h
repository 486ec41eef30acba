#pragma once

/* The frame every value record stands on. A record is a plain reference-
 * counted object whose instance holds only the object header and a pointer
 * to its private part; the private part is a C++ struct built in place with
 * the record's defaults and destroyed when the record is finalized.
 *
 * What a record says about its D-Bus dictionary and its key=value text is a
 * table of fields (key, kind, where the value lives, when it is written)
 * plus a few messages; the writer and the readers below walk that table, so
 * each record file describes its keys instead of repeating the walk.
 *
 * The frame is C++ and lives in namespace kx; the macros at the end expand
 * in a record file's global scope into the record's public C functions. */

#include <glib-object.h>

#include <cstddef>
#include <new>
#include <span>
#include <type_traits>

#include "kx-errors.h"
#include "kx-precondition-private.h"
#include "kx-record-holders-private.h"

namespace kx {

/* Filled in by KX_DEFINE_RECORD_TYPE for each record. */
template <typename R> struct RecordTraits;

/* The accessor precondition: TRUE for an instance of the type (or a subtype);
 * otherwise the critical "FUNC: assertion 'CHECK' failed" and FALSE. */
gboolean record_check (gconstpointer self, GType type, const char *func, const char *check);

/* The checked private part of a record argument (KX_RECORD_PRIV), or none
 * after the critical naming the calling function. */
template <typename R>
typename RecordTraits<R>::Priv *
record_priv (R *self, const char *func)
{
  using Traits = RecordTraits<R>;
  return record_check (self, Traits::type (), func, Traits::check) ? self->priv : NULL;
}

/* Private part of a record the frame has already checked (table hooks). */
template <typename R>
typename RecordTraits<R>::Priv *
record_priv_of (gpointer record)
{
  return static_cast<R *> (record)->priv;
}

/* How a field is stored in the private part and carried in the dictionary. */
enum class FieldKind : guint8 {
  Text,     /* Text          "s"  */
  Uint16,   /* guint16       "q"  */
  Uint32,   /* guint32       "u"  */
  Int32,    /* gint32        "i"  */
  Uint64,   /* guint64       "t"  */
  Double,   /* gdouble       "d"  */
  Boolean,  /* gboolean      "b"  */
  Strv,     /* Strv          "as" */
  Bytes,    /* ByteArrayRef  "ay" */
  Variant,  /* VariantRef    wire_type, or any type when none */
  Custom,   /* hooks only    wire_type, or any type when none */
};

/* When the writer adds a field. Set: a text, list, array or variant that is
 * present, a number that differs from `unset`. Given: when the companion
 * gboolean at `given` is TRUE (the reader sets it too). Never: the key is
 * accepted by the readers and dropped. A missing text is never written. */
enum class FieldWhen : guint8 { Set, Always, Given, Never };

struct RecordField {
  const char   *key;
  FieldKind     kind;
  gsize         offset = 0;
  FieldWhen     when = FieldWhen::Set;
  gsize         given = 0;
  gdouble       unset = 0;  /* exact for every 32-bit number and the doubles */
  const char   *wire_type = NULL;
  /* Extra condition for writing the entry at all. */
  gboolean    (*present) (gpointer record) = NULL;
  /* Replace the default conversions; write returns a new value or none. */
  GVariant   *(*write) (gpointer record) = NULL;
  gboolean    (*read) (gpointer record, GVariant *value, GError **error) = NULL;
  gboolean    (*parse) (gpointer record, const char *value, GError **error) = NULL;
  gboolean      refused_in_text = FALSE;
};

/* A record described for the frame: its key table and its messages. */
struct RecordDesc {
  GType       (*get_type) (void);
  std::span<const RecordField> fields;
  /* Dictionary reader. Messages with "%s" take the key; value_type_message
   * takes the key and then the received type. */
  const char   *type_message;
  const char   *value_type_message;
  const char   *no_input_message = NULL;     /* none: no variant gives defaults */
  const char   *unknown_key_message = NULL;  /* none: unknown keys are skipped */
  const char   *type_first = NULL;           /* every value's type, checked before the key */
  const char   *type_first_message = NULL;   /* takes the received type */
  gboolean      empty_gives_none = FALSE;
  gboolean    (*finish) (gpointer record, GError **error) = NULL;
  /* Dictionary writer */
  gboolean      floating = FALSE;
  gboolean    (*writable) (gpointer record) = NULL;
  /* Text reader */
  const char   *text_unknown_key_message = NULL;
  gint          text_unknown_key_code = KX_CORE_ERROR_INVALID_ARGS;
  /* Keys of a wrapped record, looked up after this record's own. */
  const RecordDesc *inner = NULL;
  gpointer    (*inner_record) (gpointer record) = NULL;
};

/* "yes" or "missing", for the mandatory-parameter messages. */
inline const char *
record_yes_or_missing (gboolean present)
{
  return present ? "yes" : "missing";
}

/* A string variant of any text: invalid UTF-8 (possible in text given to a
 * setter) is repaired rather than refused, so writing never fails. */
GVariant *record_string_variant (const char *text);

/* The dictionary of a checked record: floating or sunk as the description says, or
 * none when the description's writable() refuses. */
GVariant *record_write_dictionary (const RecordDesc &desc, gpointer record);
void      record_write_entries    (const RecordDesc &desc, gpointer record, GVariantBuilder *builder);

/* One entry: TRUE when taken (or skipped), FALSE with a core error. */
gboolean  record_consume_variant  (const RecordDesc &desc, gpointer record, const char *key,
                                   GVariant *value, GError **error);
gboolean  record_consume_string   (const RecordDesc &desc, gpointer record, const char *key,
                                   const char *value, GError **error);
/* Every entry of an "a{sv}" in order, then the description's finish check. */
gboolean  record_read_entries     (const RecordDesc &desc, gpointer record, GVariant *dictionary,
                                   GError **error);
/* New record, or none with the error; nothing partial survives. */
gpointer  record_read_dictionary  (const RecordDesc &desc, GVariant *dictionary, GError **error);
gpointer  record_read_string      (const RecordDesc &desc, const char *str, GError **error);

/* get_dictionary of a record: none for no record (silently), the critical and
 * none for a wrong one. */
template <typename R>
GVariant *
record_dictionary_of (R *self, const RecordDesc &desc, const char *func)
{
  if (!self || !record_priv (self, func))
    return NULL;
  return record_write_dictionary (desc, self);
}

/* Hooks over a record's public functions, for the tables. R is taken from
 * the setter's first parameter. */
template <typename R, typename... A> R *record_arg_of (void (*) (R *, A...));
template <typename R, typename... A> R *record_arg_of (gboolean (*) (R *, A...));

/* Text through a nick or number parser of the common helpers, then a setter. */
template <auto Parse, auto Set>
gboolean
record_parse_with (gpointer record, const char *value, GError **error)
{
  GError *inner = NULL;
  auto parsed = Parse (value, &inner);
  if (inner) {
    g_propagate_error (error, inner);
    return FALSE;
  }
  Set (static_cast<decltype (record_arg_of (Set))> (record), parsed);
  return TRUE;
}

} // namespace kx

/* Registers TypeName (a plain object type named "TypeName") with the private
 * part TypeName##Private, which must be default-constructible: its default
 * member values are the record's defaults. A private part with nothing to
 * free gets no finalizer. CLASS_SETUP (GObjectClass *) adds what a record's
 * class needs beyond that (properties). */
#define KX_DEFINE_RECORD_TYPE_WITH_CLASS(TypeName, type_name, TYPE_NAME, CLASS_SETUP)       \
  struct _##TypeName {                                                                       \
    GObject parent;                                                                          \
    TypeName##Private *priv;                                                                 \
  };                                                                                         \
  G_DEFINE_TYPE_WITH_PRIVATE (TypeName, type_name, G_TYPE_OBJECT)                            \
  template <> struct kx::RecordTraits<TypeName> {                                            \
    using Priv = TypeName##Private;                                                          \
    static GType type () { return type_name##_get_type (); }                                 \
    static constexpr const char *check = "KX_IS_" #TYPE_NAME " (self)";                     \
  };                                                                                         \
  static void type_name##_init (TypeName *self)                                              \
  {                                                                                          \
    self->priv = new (type_name##_get_instance_private (self)) TypeName##Private ();         \
  }                                                                                          \
  /* Not installed when the private part needs no destructor. */                             \
  [[maybe_unused]] static void type_name##_finalize (GObject *object)                        \
  {                                                                                          \
    reinterpret_cast<TypeName *> (object)->priv->~TypeName##Private ();                      \
    G_OBJECT_CLASS (type_name##_parent_class)->finalize (object);                            \
  }                                                                                          \
  static void type_name##_class_init (TypeName##Class *klass)                                \
  {                                                                                          \
    if constexpr (!std::is_trivially_destructible_v<TypeName##Private>)                      \
      G_OBJECT_CLASS (klass)->finalize = type_name##_finalize;                               \
    (CLASS_SETUP) (G_OBJECT_CLASS (klass));                                                  \
  }

#define KX_DEFINE_RECORD_TYPE(TypeName, type_name, TYPE_NAME) \
  KX_DEFINE_RECORD_TYPE_WITH_CLASS (TypeName, type_name, TYPE_NAME, [] (GObjectClass *) {})

/* The checked private part of a record argument, or none after the critical
 * naming the calling function. */
#define KX_RECORD_PRIV(self) kx::record_priv ((self), __func__)

/* Plain accessors: a wrong object gets the critical and the neutral value. */
#define KX_RECORD_GETTER(fn, R, ctype, member, neutral)                    \
  ctype fn (R *self)                                                       \
  {                                                                        \
    auto *priv = KX_RECORD_PRIV (self);                                    \
    return priv ? static_cast<ctype> (priv->member) : (neutral);           \
  }
#define KX_RECORD_SETTER(fn, R, ctype, member)                             \
  void fn (R *self, ctype value)                                           \
  {                                                                        \
    if (auto *priv = KX_RECORD_PRIV (self))                                \
      priv->member = value;                                                \
  }
#define KX_RECORD_TEXT_GETTER(fn, R, member)                               \
  const char *fn (R *self)                                                 \
  {                                                                        \
    auto *priv = KX_RECORD_PRIV (self);                                    \
    return priv ? priv->member.get () : NULL;                              \
  }
#define KX_RECORD_TEXT_SETTER(fn, R, member)                               \
  void fn (R *self, const char *value)                                     \
  {                                                                        \
    if (auto *priv = KX_RECORD_PRIV (self))                                \
      priv->member.set (value);                                            \
  }
#define KX_RECORD_TEXT_ACCESSORS(getter, setter, R, member)                \
  KX_RECORD_TEXT_GETTER (getter, R, member)                                \
  KX_RECORD_TEXT_SETTER (setter, R, member)

/* The three readers of a kx::ByteArrayRef field: its bytes (and length, 0
 * without data), the array itself, and a new reference to it. */
#define KX_RECORD_BYTES_GETTERS(get_data, peek_array, get_array, R, member)   \
  const guint8 *get_data (R *self, gsize *length)                              \
  {                                                                            \
    auto *priv = KX_RECORD_PRIV (self);                                        \
    if (!priv) {                                                               \
      if (length)                                                              \
        *length = 0;                                                           \
      return NULL;                                                             \
    }                                                                          \
    return priv->member.data (length);                                         \
  }                                                                            \
  GByteArray *peek_array (R *self)                                             \
  {                                                                            \
    auto *priv = KX_RECORD_PRIV (self);                                        \
    return priv ? priv->member.get () : NULL;                                  \
  }                                                                            \
  GByteArray *get_array (R *self)                                              \
  {                                                                            \
    auto *priv = KX_RECORD_PRIV (self);                                        \
    return priv && priv->member ? g_byte_array_ref (priv->member.get ()) : NULL; \
  }

#define KX_RECORD_GET_DICTIONARY(self, desc) kx::record_dictionary_of ((self), (desc), __func__)

/* The dictionary writer and reader of a record that follows the frame as it
 * is, and its key=value text reader. */
#define KX_RECORD_DICTIONARY_FUNCTIONS(writer, reader, R, desc)                       \
  GVariant *writer (R *self)                                                           \
  {                                                                                    \
    return KX_RECORD_GET_DICTIONARY (self, desc);                                      \
  }                                                                                    \
  R *reader (GVariant *dictionary, GError **error)                                     \
  {                                                                                    \
    return static_cast<R *> (kx::record_read_dictionary (desc, dictionary, error));    \
  }
#define KX_RECORD_STRING_READER(reader, R, desc)                                       \
  R *reader (const char *str, GError **error)                                          \
  {                                                                                    \
    return static_cast<R *> (kx::record_read_string (desc, str, error));               \
  }
