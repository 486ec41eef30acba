#pragma once

/* Adaptors that let the record tests keep every record kind in one table:
 * a record's writer and readers seen through GObject. */

#include "kx-records.h"

/* The record type of a writer, from its parameter. */
template <typename R> R *kx_record_of (GVariant *(*) (R *));

template <auto Fn>
GVariant *
write_as (GObject *record)
{
  return Fn (reinterpret_cast<decltype (kx_record_of (Fn))> (record));
}

/* The input of a reader (a variant or a key=value text), from its parameter. */
template <typename R, typename In> In kx_reader_input_of (R *(*) (In, GError **));

template <auto Fn>
GObject *
read_as (decltype (kx_reader_input_of (Fn)) input, GError **error)
{
  return G_OBJECT (Fn (input, error));
}

/* A variant (a full reference) from its text form, or none. */
inline GVariant *
parse_form (const char *text)
{
  if (!text)
    return NULL;
  g_autoptr (GError) error = NULL;
  GVariant *form = g_variant_parse (NULL, text, NULL, NULL, &error);
  g_assert_no_error (error);
  return form;
}

/* Asserts a written form (floating or full; this takes it) equals the text
 * form, printing what was written when it does not. */
inline void
assert_form (GVariant *form, const char *expected_text)
{
  g_autoptr (GVariant) owned = g_variant_take_ref (form);
  g_autoptr (GVariant) expected = parse_form (expected_text);
  g_autofree char *text = g_variant_print (owned, TRUE);
  g_assert_true (g_variant_equal (owned, expected) || (g_printerr ("written: %s\n", text), FALSE));
}
