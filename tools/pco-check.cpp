/* pco-check: the ordered list of PCO records. Records are added out of
 * order and one session twice; the list must come out by ascending session
 * with the later record of the repeated session in its place. */

#include "kx-pco.h"

#include <cstring>

namespace {

// One PCO record as it is given to the setters and as it is compared afterwards; only the first
// pco_data_size bytes of pco_data count.
struct TestPco {
  guint32      session_id;
  gboolean     is_complete;
  gsize        pco_data_size;
  const guint8 pco_data[50];
};

}  // namespace

/* In the order they are added. */
static const TestPco pco_list[] = {
  { 3, TRUE, 8, { 0x27, 0x06, 0x80, 0x00, 0x10, 0x02, 0x05, 0x94 } },
  { 1, FALSE, 3, { 0x27, 0x01, 0x80 } },
  { 5, FALSE, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x05 } },
  { 4, TRUE, 14, { 0x27, 0x0C, 0x80, 0x10, 0x02, 0x05, 0x94, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x05 } },
  { 3, FALSE, 10, { 0x27, 0x08, 0x80, 0x00, 0x0D, 0x04, 0xC6, 0xE0, 0xAD, 0x87 } },
};

// Four entries from five added. Sessions come out as 1, 3, 4, 5, and session 3 carries the later
// record (not complete, 10 bytes), not the first one.
static const TestPco expected_pco_list[] = {
  { 1, FALSE, 3, { 0x27, 0x01, 0x80 } },
  { 3, FALSE, 10, { 0x27, 0x08, 0x80, 0x00, 0x0D, 0x04, 0xC6, 0xE0, 0xAD, 0x87 } },
  { 4, TRUE, 14, { 0x27, 0x0C, 0x80, 0x10, 0x02, 0x05, 0x94, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x05 } },
  { 5, FALSE, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x05 } },
};

static void
test_pco_list_add (void)
{
  GList *list = NULL;

  // The test drops its own reference right after each add, so the checks after this loop rely on
  // the list keeping each object alive.
  for (const TestPco &test_pco : pco_list) {
    KXPco *pco = kx_pco_new ();
    kx_pco_set_session_id (pco, test_pco.session_id);
    kx_pco_set_complete (pco, test_pco.is_complete);
    kx_pco_set_data (pco, test_pco.pco_data, test_pco.pco_data_size);
    list = kx_pco_list_add (list, pco);
    g_object_unref (pco);
  }

  g_assert (list != NULL);
  // A length of 4 shows that the repeated session 3 replaced its entry instead of being appended.
  g_assert (g_list_length (list) == G_N_ELEMENTS (expected_pco_list));

  guint i = 0;
  for (GList *l = list; l; l = l->next, i++) {
    const TestPco *expected_pco = &expected_pco_list[i];
    KXPco *pco = KX_PCO (l->data);
    const guint8 *pco_data;
    gsize pco_data_size;

    g_assert (pco != NULL);
    g_assert (kx_pco_get_session_id (pco) == expected_pco->session_id);
    g_assert (kx_pco_is_complete (pco) == expected_pco->is_complete);
    // The size is checked first, so the memcmp below reads only bytes that both the stored and the
    // expected data hold.
    pco_data = kx_pco_get_data (pco, &pco_data_size);
    g_assert (pco_data != NULL);
    g_assert (pco_data_size == expected_pco->pco_data_size);
    g_assert (memcmp (pco_data, expected_pco->pco_data, pco_data_size) == 0);
  }

  kx_pco_list_free (list);
}

int
main (int argc, char *argv[])
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/KX/Pco/pco-list-add", test_pco_list_add);
  return g_test_run ();
}
