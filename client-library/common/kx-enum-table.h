#pragma once

/* The machinery under every enumeration and flag type: the row macros that
 * declare and define a type from one list, its registration, nick lookups
 * and text forms. */

#include <glib-object.h>

G_BEGIN_DECLS

/* Every enumeration and flag type is one table of rows {value, C name, nick},
 * written once as an X-macro list. The same list declares the C enumerators,
 * fills the static GEnumValue/GFlagsValue array that registration needs, and
 * drives the text forms, so the three can never disagree.
 *
 * Enumerations have gint and flag sets guint as fixed underlying type: any
 * mask or out-of-table number read from a modem or the bus is then a valid
 * value of the type, not undefined behaviour. C11 has no fixed underlying
 * type, so only C++ states it; GNU C gives each enumeration a 32-bit integer
 * type that holds its values (0xFFFFFFFF of the flag sets included), the same
 * size as in C++. */
#ifdef __cplusplus
#define KX_ENUM_BASE(type) : type
#else
#define KX_ENUM_BASE(type)
#endif

#define KX_ENUMERATOR(value, name, nick) name = (value),
#define KX_ENUM_ROW(value, name, nick) { (gint) (value), #name, nick },
#define KX_FLAGS_ROW(value, name, nick) { (guint) (value), #name, nick },

GType       kx_enum_table_register_enum  (gsize             *type_id,
                                          const char        *type_name,
                                          const GEnumValue  *values);
GType       kx_enum_table_register_flags (gsize             *type_id,
                                          const char        *type_name,
                                          const GFlagsValue *values);
/* Static nick of the row with that value, or NULL. */
const char *kx_enum_table_get_nick       (const GEnumValue  *values,
                                          gint               value);
/* New text of a mask: the nick of a row equal to the whole mask, else the
 * single-bit nicks present joined by ", "; NULL when no row contributes. */
char       *kx_flags_table_build_string  (const GFlagsValue *values,
                                          guint              mask);

/* Row lookups by nick, without regard to ASCII case (first matching row). */
gboolean    kx_enum_table_lookup_nick    (const GEnumValue  *values,
                                          const char        *nick,
                                          gint              *out_value);
gboolean    kx_flags_table_lookup_nick   (const GFlagsValue *values,
                                          const char        *nick,
                                          guint             *out_value);

/* Bitwise operators so that flag masks keep their type in C++ (in C an enum
 * mixes freely with integers). Operators cannot have C linkage. */
#ifdef __cplusplus
#define KX_DEFINE_FLAG_OPERATORS(TypeName)                                         \
  extern "C++" {                                                                   \
  constexpr TypeName operator| (TypeName a, TypeName b)                            \
  { return static_cast<TypeName> (static_cast<guint> (a) | static_cast<guint> (b)); } \
  constexpr TypeName operator& (TypeName a, TypeName b)                            \
  { return static_cast<TypeName> (static_cast<guint> (a) & static_cast<guint> (b)); } \
  constexpr TypeName operator^ (TypeName a, TypeName b)                            \
  { return static_cast<TypeName> (static_cast<guint> (a) ^ static_cast<guint> (b)); } \
  constexpr TypeName operator~ (TypeName a)                                        \
  { return static_cast<TypeName> (~static_cast<guint> (a)); }                      \
  constexpr TypeName &operator|= (TypeName &a, TypeName b) { return a = a | b; }   \
  constexpr TypeName &operator&= (TypeName &a, TypeName b) { return a = a & b; }   \
  constexpr TypeName &operator^= (TypeName &a, TypeName b) { return a = a ^ b; }   \
  }
#else
#define KX_DEFINE_FLAG_OPERATORS(TypeName)
#endif

/* The enumerators, the registered type and the row table of a type. Its
 * text function is declared in plain C next to the others of its header. */
#define KX_DECLARE_ENUM_TYPE(TypeName, prefix, ROWS)                               \
  typedef enum KX_ENUM_BASE (gint) { ROWS (KX_ENUMERATOR) } TypeName;              \
  GType prefix##_get_type (void);                                                  \
  extern const GEnumValue prefix##_values[];

#define KX_DECLARE_FLAGS_TYPE(TypeName, prefix, ROWS)                              \
  typedef enum KX_ENUM_BASE (guint) { ROWS (KX_ENUMERATOR) } TypeName;             \
  KX_DEFINE_FLAG_OPERATORS (TypeName)                                              \
  GType prefix##_get_type (void);                                                  \
  extern const GFlagsValue prefix##_values[];

/* The row table, the registration and the text function `text_fn` (the
 * nick of a value; the text of a mask for flags) of a type. */
#define KX_DEFINE_ENUM_TYPE(TypeName, prefix, text_fn, ROWS)                       \
  const GEnumValue prefix##_values[] = { ROWS (KX_ENUM_ROW) { 0, NULL, NULL } };   \
  GType prefix##_get_type (void)                                                   \
  {                                                                                \
    static gsize type_id = 0;                                                      \
    return kx_enum_table_register_enum (&type_id, #TypeName, prefix##_values);     \
  }                                                                                \
  const char *text_fn (TypeName value)                                             \
  {                                                                                \
    return kx_enum_table_get_nick (prefix##_values, (gint) value);                 \
  }

#define KX_DEFINE_FLAGS_TYPE(TypeName, prefix, text_fn, ROWS)                      \
  const GFlagsValue prefix##_values[] = { ROWS (KX_FLAGS_ROW) { 0, NULL, NULL } }; \
  GType prefix##_get_type (void)                                                   \
  {                                                                                \
    static gsize type_id = 0;                                                      \
    return kx_enum_table_register_flags (&type_id, #TypeName, prefix##_values);    \
  }                                                                                \
  char *text_fn (TypeName mask)                                                    \
  {                                                                                \
    return kx_flags_table_build_string (prefix##_values, (guint) mask);            \
  }

G_END_DECLS
