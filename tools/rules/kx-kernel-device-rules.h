#pragma once

/* Device rules: a directory of files in a subset of the udev rules syntax,
 * loaded into one flat array of rules with every GOTO resolved to the index
 * of its label.
 *
 * A rule is a line of comma-separated items: conditions on device
 * properties (NAME=="value" or NAME!="value"), then one result: set a
 * property (ENV{NAME}="value"), mark a label (LABEL="tag") or jump to the
 * rule holding a later label of the same file (GOTO="tag"). */

#include <glib.h>

G_BEGIN_DECLS

typedef enum {
  KX_UDEV_RULE_MATCH_TYPE_UNKNOWN = 0,
  KX_UDEV_RULE_MATCH_TYPE_EQUAL = 1,     /* "==" */
  KX_UDEV_RULE_MATCH_TYPE_NOT_EQUAL = 2, /* "!=" */
} KXUdevRuleMatchType;

typedef enum {
  KX_UDEV_RULE_RESULT_TYPE_UNKNOWN = 0,
  KX_UDEV_RULE_RESULT_TYPE_PROPERTY = 1,
  KX_UDEV_RULE_RESULT_TYPE_LABEL = 2,
  KX_UDEV_RULE_RESULT_TYPE_GOTO_INDEX = 3,
  KX_UDEV_RULE_RESULT_TYPE_GOTO_TAG = 4, /* only while loading */
} KXUdevRuleResultType;

typedef struct {
  KXUdevRuleMatchType  type;
  gchar               *parameter; /* the property name */
  gchar               *value;
} KXUdevRuleMatch;

typedef struct {
  KXUdevRuleResultType type;
  union {
    gchar   *tag;   /* LABEL and GOTO_TAG */
    guint32  index; /* GOTO_INDEX: the rule of the label in the whole array */
    struct {
      gchar *name;
      gchar *value;
    } property;     /* PROPERTY */
  } content;
} KXUdevRuleResult;

typedef struct {
  GArray           *conditions; /* of KXUdevRuleMatch; NULL when there is none */
  KXUdevRuleResult  result;
} KXUdevRule;

/* Loads the files of rules_dir whose names begin "77-kx-", "78-kx-",
 * "79-kx-" or "80-kx-", in the byte order of their paths. Returns a new
 * array of KXUdevRule, which releases its rules when freed, or NULL with
 * the first error (file, line, item or label) set. */
GArray *kx_kernel_device_generic_rules_load (const gchar  *rules_dir,
                                             GError      **error);

G_END_DECLS
