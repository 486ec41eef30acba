/*
 * Builds a SHA-1 hex identifier of a modem from its non-zero USB ids and the texts it reports, and
 * logs what went into it. The ids are hashed first as fixed-width hex text, then the joined texts
 * byte by byte, with blanks and non-ASCII bytes dropped.
 */
#include "kx-device-identifier.h"

#include "kx-log.h"

#include <initializer_list>

static void
hash_id (GChecksum *sum, GString *msg, guint id)
{
  // A zero id adds nothing to the checksum or to the log text.
  if (id == 0)
    return;
  char buf[16];
  // Fixed width keeps ids apart: 0x1bc7 is hashed as "00001bc7".
  g_snprintf (buf, sizeof (buf), "%08x", id);
  g_checksum_update (sum, (const guchar *) buf, -1);
  g_string_append (msg, buf);
}

char *
kx_create_device_identifier (guint        vid,
                             guint        pid,
                             gpointer     log_object,
                             const char  *ati,
                             const char  *ati1,
                             const char  *gsn,
                             const char  *revision,
                             const char  *model,
                             const char  *manf)
{
  g_autoptr (GString) src = g_string_new (NULL);
  if (ati)
    g_string_append (src, ati);
  // When ati and ati1 are the same text, it counts once.
  if (ati1 && (!ati || g_strcmp0 (ati, ati1) != 0))
    g_string_append (src, ati1);
  for (const char *text : { gsn, revision, model, manf })
    if (text)
      g_string_append (src, text);
  // Without any text, NULL is returned even when the ids are set.
  if (src->len == 0)
    return NULL;

  g_autoptr (GChecksum) sum = g_checksum_new (G_CHECKSUM_SHA1);
  /* What went into the checksum, readable, for the log. */
  g_autoptr (GString) msg = g_string_new (NULL);
  hash_id (sum, msg, vid);
  hash_id (sum, msg, pid);

  for (gsize i = 0; i < src->len; i++) {
    guchar c = (guchar) src->str[i];
    // Skipping whitespace means "AB C" and "ABC" give the same identifier.
    if (c >= 0x80 || g_ascii_isspace (c))
      continue;
    g_checksum_update (sum, &c, 1);
    g_string_append_c (msg, (char) c);
  }

  // The checksum owns its string, so it is copied before sum is freed.
  char *digest = g_strdup (g_checksum_get_string (sum));
  kx_obj_dbg (log_object, "device identifier built: %s -> %s", msg->str, digest);
  return digest;
}
