/* The walks shared by all value records: the accessor precondition, the
 * dictionary writer, and the dictionary and key=value text readers. */

#include "kx-record-frame-private.h"

#include <cstring>

#include "kx-input-text-private.h"
#include "kx-key-value.h"

namespace kx {

namespace {

/* Every record instance is { GObject parent; Private *priv; }. */
struct RecordInstance {
  // Mirrors the instance struct that `KX_DEFINE_RECORD_TYPE_WITH_CLASS` generates, so the frame
  // can reach any record's private part without knowing its type.
  GObject  parent;
  gpointer priv;
};

}  // namespace

// `offset` is a byte offset into the private part, not into the instance; T must be the storage
// type that the field's kind names, or the read is reinterpreted memory.
template <typename T>
static T &
field_at (gpointer record, gsize offset)
{
  auto *priv = static_cast<char *> (reinterpret_cast<RecordInstance *> (record)->priv);
  return *reinterpret_cast<T *> (priv + offset);
}

// NULL, for a Variant or Custom field without `wire_type`, means the readers accept a value of any
// type.
static const char *
wire_type_of (const RecordField &field)
{
  if (field.wire_type)
    return field.wire_type;
  switch (field.kind) {
  case FieldKind::Text:    return "s";
  case FieldKind::Uint16:  return "q";
  case FieldKind::Uint32:  return "u";
  case FieldKind::Int32:   return "i";
  case FieldKind::Uint64:  return "t";
  case FieldKind::Double:  return "d";
  case FieldKind::Boolean: return "b";
  case FieldKind::Strv:    return "as";
  case FieldKind::Bytes:   return "ay";
  case FieldKind::Variant:
  case FieldKind::Custom:  break;
  }
  return NULL;
}

/* Whether the field holds anything (pointers) or differs from its unset
 * value (numbers). */
static gboolean
field_is_set (gpointer record, const RecordField &field)
{
  // A Custom field is never set by this test, so with `FieldWhen::Set` it is written only through
  // its write hook.
  switch (field.kind) {
  case FieldKind::Text:    return field_at<Text> (record, field.offset).get () != NULL;
  case FieldKind::Strv:    return field_at<Strv> (record, field.offset).get () != NULL;
  case FieldKind::Bytes:   return field_at<ByteArrayRef> (record, field.offset).get () != NULL;
  case FieldKind::Variant: return field_at<VariantRef> (record, field.offset).get () != NULL;
  case FieldKind::Uint16:  return field_at<guint16> (record, field.offset) != field.unset;
  case FieldKind::Uint32:  return field_at<guint32> (record, field.offset) != field.unset;
  case FieldKind::Int32:   return field_at<gint32> (record, field.offset) != field.unset;
  case FieldKind::Uint64:  return field_at<guint64> (record, field.offset) != field.unset;
  case FieldKind::Double:  return field_at<gdouble> (record, field.offset) != field.unset;
  // With the default `unset` of 0, a Boolean field is written only when TRUE.
  case FieldKind::Boolean: return field_at<gboolean> (record, field.offset) != field.unset;
  case FieldKind::Custom:  break;
  }
  return FALSE;
}

static gboolean
field_is_written (gpointer record, const RecordField &field)
{
  // The present hook vetoes writing before any `when` rule is looked at.
  if (field.present && !field.present (record))
    return FALSE;
  switch (field.when) {
  case FieldWhen::Never:
    return FALSE;
  case FieldWhen::Set:
    return field_is_set (record, field);
  case FieldWhen::Given:
    // `given` is the byte offset of the companion gboolean in the same private part.
    if (!field_at<gboolean> (record, field.given))
      return FALSE;
    break;
  case FieldWhen::Always:
    break;
  }
  /* A missing text, list or array has no form to write, even when always
   * present. */
  switch (field.kind) {
  case FieldKind::Text:
  case FieldKind::Strv:
  case FieldKind::Bytes:
  case FieldKind::Variant:
    // With Always or Given, a number is written even when it equals `unset`, but a pointer field
    // still needs a value.
    return field_is_set (record, field);
  default:
    // A Custom field passes here, yet `default_value` gives NULL for it, so nothing is written
    // without a write hook.
    return TRUE;
  }
}

static GVariant *
strv_variant (const char *const *strv)
{
  GVariantBuilder builder;
  g_variant_builder_init (&builder, G_VARIANT_TYPE_STRING_ARRAY);
  // A NULL list is written as an empty "as"; each string goes through the UTF-8 repair.
  for (; strv && *strv; strv++)
    g_variant_builder_add_value (&builder, record_string_variant (*strv));
  return g_variant_builder_end (&builder);
}

static GVariant *
default_value (gpointer record, const RecordField &field)
{
  switch (field.kind) {
  case FieldKind::Text:
    return record_string_variant (field_at<Text> (record, field.offset).get ());
  case FieldKind::Uint16:
    return g_variant_new_uint16 (field_at<guint16> (record, field.offset));
  case FieldKind::Uint32:
    return g_variant_new_uint32 (field_at<guint32> (record, field.offset));
  case FieldKind::Int32:
    return g_variant_new_int32 (field_at<gint32> (record, field.offset));
  case FieldKind::Uint64:
    return g_variant_new_uint64 (field_at<guint64> (record, field.offset));
  case FieldKind::Double:
    return g_variant_new_double (field_at<gdouble> (record, field.offset));
  case FieldKind::Boolean:
    return g_variant_new_boolean (field_at<gboolean> (record, field.offset));
  case FieldKind::Strv:
    return strv_variant (field_at<Strv> (record, field.offset).get ());
  case FieldKind::Bytes: {
    /* The entry carries its own copy of the bytes. */
    gsize len = 0;
    // A missing array yields a NULL pointer and length 0, which becomes an empty "ay".
    const guint8 *data = field_at<ByteArrayRef> (record, field.offset).data (&len);
    return g_variant_new_fixed_array (G_VARIANT_TYPE_BYTE, data, len, 1);
  }
  case FieldKind::Variant:
    // `field_is_written` has already checked that the stored value exists; the entry gets its own
    // reference.
    return g_variant_ref (field_at<VariantRef> (record, field.offset).get ());
  case FieldKind::Custom:
    break;
  }
  return NULL;
}

/* Stores a value whose type has been checked against the field's. */
static void
store_value (gpointer record, const RecordField &field, GVariant *value)
{
  switch (field.kind) {
  case FieldKind::Text:
    field_at<Text> (record, field.offset).set (g_variant_get_string (value, NULL));
    break;
  case FieldKind::Uint16:
    field_at<guint16> (record, field.offset) = g_variant_get_uint16 (value);
    break;
  case FieldKind::Uint32:
    field_at<guint32> (record, field.offset) = g_variant_get_uint32 (value);
    break;
  case FieldKind::Int32:
    field_at<gint32> (record, field.offset) = g_variant_get_int32 (value);
    break;
  case FieldKind::Uint64:
    field_at<guint64> (record, field.offset) = g_variant_get_uint64 (value);
    break;
  case FieldKind::Double:
    field_at<gdouble> (record, field.offset) = g_variant_get_double (value);
    break;
  case FieldKind::Boolean:
    field_at<gboolean> (record, field.offset) = g_variant_get_boolean (value);
    break;
  case FieldKind::Strv: {
    // The strings in the returned array point into `value`; `g_autofree` frees only the array
    // itself.
    g_autofree const char **strv = g_variant_get_strv (value, NULL);
    field_at<Strv> (record, field.offset).set (strv);
    break;
  }
  case FieldKind::Bytes: {
    gsize len = 0;
    auto *data = static_cast<const guint8 *> (g_variant_get_fixed_array (value, &len, 1));
    field_at<ByteArrayRef> (record, field.offset).set_copy (data, len);
    break;
  }
  case FieldKind::Variant:
    field_at<VariantRef> (record, field.offset).reset (g_variant_ref (value));
    break;
  case FieldKind::Custom:
    // Returns before the given flag: a Custom field without a read hook drops its value and is not
    // marked as given.
    return;
  }
  // Marking the companion flag means a value read from a dictionary is written back out by a Given
  // field.
  if (field.when == FieldWhen::Given)
    field_at<gboolean> (record, field.given) = TRUE;
}

/* The field for a key, in the record's own table or its inner record's;
 * `owner` receives the record the field belongs to. */
static const RecordField *
find_field (const RecordDesc &desc, gpointer record, const char *key, gpointer *owner)
{
  // The record's own table is searched first, so an own key hides an inner key of the same name.
  for (const RecordField &field : desc.fields) {
    if (strcmp (field.key, key) == 0) {
      *owner = record;
      return &field;
    }
  }
  if (desc.inner)
    return find_field (*desc.inner, desc.inner_record (record), key, owner);
  return NULL;
}

namespace {

// Carries the description, the record being filled and the shared error through the parser's C
// callback.
struct TextReading {
  const RecordDesc *desc;
  gpointer            record;
  GError             *error;
};

}  // namespace

static gboolean
consume_pair (const char *key, const char *value, gpointer user_data)
{
  auto *reading = static_cast<TextReading *> (user_data);
  return record_consume_string (*reading->desc, reading->record, key, value, &reading->error);
}

gboolean
record_check (gconstpointer self, GType type, const char *func, const char *check)
{
  // `G_TYPE_CHECK_INSTANCE_TYPE` also accepts subtypes; NULL fails here and takes the critical
  // path.
  if (G_LIKELY (self && G_TYPE_CHECK_INSTANCE_TYPE (self, type)))
    return TRUE;
  // Emits the same critical that `g_return_val_if_fail` would, naming the caller's function and
  // check text.
  g_return_if_fail_warning (G_LOG_DOMAIN, func, check);
  return FALSE;
}

GVariant *
record_string_variant (const char *text)
{
  if (g_utf8_validate (text, -1, NULL))
    return g_variant_new_string (text);
  // Invalid sequences are replaced, so the result always passes the "s" type's UTF-8 requirement.
  g_autofree char *valid = g_utf8_make_valid (text, -1);
  return g_variant_new_string (valid);
}

void
record_write_entries (const RecordDesc &desc, gpointer record, GVariantBuilder *builder)
{
  for (const RecordField &field : desc.fields) {
    GVariant *value = NULL;
    if (field.write)
      value = (!field.present || field.present (record)) ? field.write (record) : NULL;
    else if (field_is_written (record, field))
      value = default_value (record, field);
    if (!value)
      continue;
    /* The value is a new reference, floating or not; the builder takes
     * its own. */
    g_variant_take_ref (value);
    g_variant_builder_add (builder, "{sv}", field.key, value);
    g_variant_unref (value);
  }
  // Inner entries follow the record's own, in the inner table's order.
  if (desc.inner)
    record_write_entries (*desc.inner, desc.inner_record (record), builder);
}

GVariant *
record_write_dictionary (const RecordDesc &desc, gpointer record)
{
  // A refusing `writable` hook makes the whole dictionary absent, not empty.
  if (desc.writable && !desc.writable (record))
    return NULL;

  GVariantBuilder builder;
  g_variant_builder_init (&builder, G_VARIANT_TYPE ("a{sv}"));
  record_write_entries (desc, record, &builder);
  GVariant *dictionary = g_variant_builder_end (&builder);
  // With `floating` the caller receives a floating value to sink or pass on; otherwise a full
  // reference.
  return desc.floating ? dictionary : g_variant_ref_sink (dictionary);
}

gboolean
record_consume_variant (const RecordDesc &desc, gpointer record, const char *key,
                           GVariant *value, GError **error)
{
  /* The value comes from another process: its type is checked before
   * anything reads it. */
  const char *type = g_variant_get_type_string (value);
  // This check runs before the key lookup, so even an unknown key with a value of the wrong type
  // fails.
  if (desc.type_first && strcmp (type, desc.type_first) != 0) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, desc.type_first_message, type);
    return FALSE;
  }

  gpointer owner = NULL;
  const RecordField *field = find_field (desc, record, key, &owner);
  if (!field) {
    // Without a message, unknown keys are skipped and reading continues.
    if (!desc.unknown_key_message)
      return TRUE;
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, desc.unknown_key_message, key);
    return FALSE;
  }

  const char *expected = wire_type_of (*field);
  // A NULL expected type (an untyped Variant or Custom field) skips the check.
  if (expected && strcmp (type, expected) != 0) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, desc.value_type_message, key, type);
    return FALSE;
  }

  // A read hook receives the owner record and stores the value itself; the given flag is not set
  // for it.
  if (field->read)
    return field->read (owner, value, error);
  store_value (owner, *field, value);
  return TRUE;
}

gboolean
record_read_entries (const RecordDesc &desc, gpointer record, GVariant *dictionary,
                        GError **error)
{
  GVariantIter iter;
  const char *key;
  GVariant *value;

  g_variant_iter_init (&iter, dictionary);
  // The key borrows from the dictionary; each value is a new reference dropped right after use.
  // The first refused entry stops the loop, and entries stored before it stay in the record.
  while (g_variant_iter_next (&iter, "{&sv}", &key, &value)) {
    gboolean taken = record_consume_variant (desc, record, key, value, error);
    g_variant_unref (value);
    if (!taken)
      return FALSE;
  }
  // `finish` runs only after every entry was taken, and it can still refuse the whole record.
  return !desc.finish || desc.finish (record, error);
}

gpointer
record_read_dictionary (const RecordDesc &desc, GVariant *dictionary, GError **error)
{
  if (!dictionary) {
    if (desc.no_input_message) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, desc.no_input_message);
      return NULL;
    }
    // Without a message, a NULL dictionary yields a record holding only its defaults.
    return g_object_new (desc.get_type (), NULL);
  }

  if (!g_variant_is_of_type (dictionary, G_VARIANT_TYPE ("a{sv}"))) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, desc.type_message);
    return NULL;
  }

  /* A record that only exists once an entry is seen (signal measurements). */
  if (desc.empty_gives_none && g_variant_n_children (dictionary) == 0)
    return NULL;

  gpointer record = g_object_new (desc.get_type (), NULL);
  if (!record_read_entries (desc, record, dictionary, error)) {
    // A failed entry or finish check discards the partly filled record, so the caller sees no
    // record at all.
    g_object_unref (record);
    return NULL;
  }
  return record;
}

gboolean
record_consume_string (const RecordDesc &desc, gpointer record, const char *key,
                          const char *value, GError **error)
{
  gpointer owner = NULL;
  const RecordField *field = find_field (desc, record, key, &owner);
  if (!field) {
    // Unlike the dictionary reader, the text reader always refuses an unknown key, with a code
    // that each record chooses.
    g_set_error (error, KX_CORE_ERROR, desc.text_unknown_key_code, desc.text_unknown_key_message, key);
    return FALSE;
  }
  if (field->refused_in_text) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid properties string, key '%s' cannot be given in a string", key);
    return FALSE;
  }
  // A parse hook converts the text itself, for example through `record_parse_with` into a setter.
  if (field->parse)
    return field->parse (owner, value, error);
  /* A plain text is taken as written; a key that is never written (a
   * number kept for old callers) is accepted and dropped. */
  if (field->kind == FieldKind::Text)
    field_at<Text> (owner, field->offset).set (value);
  return TRUE;
}

gpointer
record_read_string (const RecordDesc &desc, const char *str, GError **error)
{
  /* The parser and the per-pair step report into one error location: a pair
   * that fails stops the parser, and a syntax error after good pairs still
   * fails the whole reading. */
  TextReading reading { &desc, g_object_new (desc.get_type (), NULL), NULL };
  kx_common_parse_key_value_string (str, &reading.error, consume_pair, &reading);
  // Any error, from a pair or from the syntax, discards the record and moves the error to the
  // caller.
  if (reading.error) {
    g_object_unref (reading.record);
    g_propagate_error (error, reading.error);
    return NULL;
  }
  return reading.record;
}

} // namespace kx
