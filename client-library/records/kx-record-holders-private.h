#pragma once

/* Owning holders for the private fields of the value records. A record's
 * private part is a C++ struct constructed in place when the instance is made
 * and destroyed when it is finalized, so each owned text, list, array or
 * variant frees itself and no record needs a hand-written free list. */

#include <glib-object.h>

namespace kx {

template <typename T, void (*Free) (T *)>
class Owned {
public:
  Owned () = default;
  explicit Owned (T *ptr) : ptr_ (ptr) {}
  Owned (const Owned &) = delete;
  Owned &operator= (const Owned &) = delete;
  ~Owned () { reset (); }

  T *get () const { return ptr_; }
  explicit operator bool () const { return ptr_ != NULL; }

  /* Takes ownership of the new value before the old one is freed, so a
   * value derived from the old one (a copy of it) stays valid. */
  void reset (T *ptr = NULL)
  {
    T *old = ptr_;
    ptr_ = ptr;
    if (old)
      Free (old);
  }

private:
  T *ptr_ = NULL;
};

inline void holder_free_text (char *text) { g_free (text); }

template <typename T>
inline void holder_unref_object (T *object) { g_object_unref (object); }

/* An owned text: set() stores a copy, none clears. */
class Text : public Owned<char, holder_free_text> {
public:
  void set (const char *text) { reset (g_strdup (text)); }
};

/* An owned list of texts ended by none: set() stores a deep copy. */
class Strv : public Owned<char *, g_strfreev> {
public:
  void set (const char *const *strv) { reset (g_strdupv (const_cast<char **> (strv))); }
  guint length () const { return get () ? g_strv_length (get ()) : 0; }
};

/* A shared growable byte array: set_copy() makes a new array of the bytes
 * (none when there are none), set_ref() keeps a new reference to the
 * caller's array. */
class ByteArrayRef : public Owned<GByteArray, g_byte_array_unref> {
public:
  void set_copy (const guint8 *data, gsize len)
  {
    reset (data && len > 0 ? g_byte_array_append (g_byte_array_sized_new ((guint) len), data, (guint) len)
                           : NULL);
  }
  void set_ref (GByteArray *array) { reset (array ? g_byte_array_ref (array) : NULL); }
  gsize size () const { return get () ? get ()->len : 0; }
  const guint8 *data (gsize *len) const
  {
    if (len)
      *len = size ();
    return get () ? get ()->data : NULL;
  }
};

using VariantRef = Owned<GVariant, g_variant_unref>;
using BytesRef = Owned<GBytes, g_bytes_unref>;
using RegexRef = Owned<GRegex, g_regex_unref>;
using HashTableRef = Owned<GHashTable, g_hash_table_unref>;
using ArrayRef = Owned<GArray, g_array_unref>;

template <typename T>
using ObjectRef = Owned<T, holder_unref_object<T>>;

} // namespace kx
