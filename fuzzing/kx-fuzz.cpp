#include "kx-fuzz-private.h"

#include <cstdlib>
#include <cstring>

namespace kx::fuzz {

/* Warnings the design gives for outside input: documented behaviour, not
 * findings. */
static const char *const documented_warnings[] = {
  "Unknown +WS46 mode reported: *",
  "SMS validity type '*' not supported yet",
  /* The simple status record sets its fields through the property system,
   * which refuses a value out of a property's range this way. */
  "value \"*\" of type '*' is invalid or out of range for property '*' of type '*'",
};

static const char *
field_value (const GLogField *fields, gsize n_fields, const char *key)
{
  for (gsize i = 0; i < n_fields; i++)
    if (strcmp (fields[i].key, key) == 0 && fields[i].length < 0)
      return static_cast<const char *> (fields[i].value);
  return NULL;
}

static GLogWriterOutput
fatal_writer (GLogLevelFlags level, const GLogField *fields, gsize n_fields, gpointer)
{
  if (!(level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)))
    return G_LOG_WRITER_HANDLED;

  const char *message = field_value (fields, n_fields, "MESSAGE");
  if ((level & G_LOG_LEVEL_WARNING) && message)
    for (const char *pattern : documented_warnings)
      if (g_pattern_match_simple (pattern, message))
        return G_LOG_WRITER_HANDLED;

  g_log_writer_standard_streams (level, fields, n_fields, NULL);
  abort ();
}

void
init (void)
{
  static gsize done = 0;
  if (g_once_init_enter (&done)) {
    g_log_set_writer_func (fatal_writer, NULL, NULL);
    g_once_init_leave (&done, 1);
  }
}

gboolean
release (gpointer object)
{
  if (!object)
    return FALSE;
  g_object_unref (object);
  return TRUE;
}

char *
text (const uint8_t *data, size_t size)
{
  char *copy = static_cast<char *> (g_malloc (size + 1));
  if (size)
    memcpy (copy, data, size);
  copy[size] = '\0';
  return copy;
}

} // namespace kx::fuzz
