#pragma once

/* Protocol configuration options (PCO) received from the network for one
 * session, carried as "(ubay)": session id, complete flag, raw bytes. A PCO
 * list holds at most one record per session, by ascending session id. */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_PCO_SESSION_ID_UNKNOWN G_MAXUINT32

#define KX_TYPE_PCO (kx_pco_get_type ())
G_DECLARE_FINAL_TYPE (KXPco, kx_pco, KX, PCO, GObject)

KXPco        *kx_pco_new            (void);

guint32       kx_pco_get_session_id (KXPco *self);
void          kx_pco_set_session_id (KXPco *self, guint32 session_id);
gboolean      kx_pco_is_complete    (KXPco *self);
void          kx_pco_set_complete   (KXPco *self, gboolean is_complete);
/* The record's own bytes (not a copy), or NULL and a size of 0. */
const guint8 *kx_pco_get_data       (KXPco *self, gsize *data_size);
/* Copies the bytes; no bytes or a size of 0 leaves no data. */
void          kx_pco_set_data       (KXPco *self, const guint8 *data, gsize data_size);

/* New full reference, or NULL for no record. */
GVariant     *kx_pco_to_variant     (KXPco *self);
/**
 * kx_pco_from_variant:
 * @variant: (nullable): a "(ubay)" value; NULL gives an empty record
 *
 * Returns: (transfer full):
 */
KXPco        *kx_pco_from_variant   (GVariant *variant, GError **error);

/**
 * kx_pco_list_add:
 * @list: (transfer full) (nullable) (element-type KXPco):
 * @pco: (transfer none):
 *
 * Adds a new reference to @pco at its place: it replaces the record of the same
 * session (released), or is inserted before the first larger session.
 *
 * Returns: (transfer full) (element-type KXPco): the list's new first element
 */
GList        *kx_pco_list_add       (GList *list, KXPco *pco);
/**
 * kx_pco_list_free:
 * @list: (transfer full) (nullable) (element-type KXPco): released with every
 *   record
 */
void          kx_pco_list_free      (GList *list);

G_END_DECLS
