/* The device identifier: which texts count, what is left out, the digest. */

#include "kx-device-identifier.h"

static void
test_device_identifier (void)
{
  static const struct {
    guint       vid;
    guint       pid;
    const char *texts[6];  /* ati, ati1, gsn, revision, model, manf */
    const char *expected;  /* SHA-1 of "%08x" ids and the kept bytes */
  } cases[] = {
    { 0x1199, 0x68a2,
      { "Manufacturer: Acme\r\n", "Manufacturer: Acme\r\n", "359000000000001", "Rev 1.0", "M-100", "Acme" },
      "ddfcd8734d209115a3888b6ac67f1c6bf1384114" },
    /* Whitespace and bytes of 0x80 and above are left out. */
    { 0, 0, { "ATI", "ATI1 ñ" }, "b15b766b03eee11dd62aa2b5743e93cdefccb9f4" },
    { 0, 0, { "A\tT I", "ATI1" }, "b15b766b03eee11dd62aa2b5743e93cdefccb9f4" },
    /* The second text counts once when equal to the first; a zero id not at all. */
    { 0x12, 0, { "x", "x" }, "692dffb381c22605a33320bf4dd1dfd84d459b87" },
    { 0, 0x12, { NULL, "x" }, "692dffb381c22605a33320bf4dd1dfd84d459b87" },
    /* A text of nothing but skipped bytes still gives an identifier. */
    { 0, 0, { NULL, NULL, NULL, NULL, NULL, "é" }, "da39a3ee5e6b4b0d3255bfef95601890afd80709" },
    { 0x1199, 0x68a2, { NULL, NULL, NULL, NULL, NULL, NULL }, NULL },
    { 0, 0, { "", "", "", "", "", "" }, NULL },
  };

  for (const auto &c : cases) {
    g_autofree char *id = kx_create_device_identifier (c.vid, c.pid, NULL, c.texts[0], c.texts[1],
                                                       c.texts[2], c.texts[3], c.texts[4], c.texts[5]);
    g_assert_cmpstr (id, ==, c.expected);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/device-identifier/digest", test_device_identifier);

  return g_test_run ();
}
