/* gsparser.y: the gs grammar.
 *
 * An LALR(1) grammar over the tokens of gslexer.l. Its actions build the
 * syntax tree of gsnode bottom-up; gsp_parse is the entry that runs one
 * parse and hands out the tree, or the error text and line.
 *
 * Conflicts: every shift/reduce conflict that precedences do not settle is
 * meant to be resolved by shifting, the generator's default:
 *   - '?' and ':' carry no precedence, so the condition of «?:» is only the
 *     nearest operand to its left and its else-part reaches as far right as
 *     it can; after a location, ':' starts a call with a receiver;
 *   - an identifier followed by ':' at the start of a statement is a label;
 *   - "else" belongs to the nearest "if";
 *   - «( location )» stays a location; «return ( expr ) ;» takes the
 *     return rule with parentheses, which builds the same tree as the
 *     plain return of a parenthesised expression;
 *   - the first item of a text or a body starts its list by itself rather
 *     than after an empty list; both ways build the same list.
 * These are the conflicts that %expect admits; the generator refuses a
 * grammar with any other number of them.
 */

%code requires {
#include "Gs/gsnode.h"
#include "Gs/gslex.h"

/* A list being built: its head and its last node, so that appending one
   more item does not walk the whole list again. */
struct gsList {
    gsNode *head;
    gsNode *tail;
};
}

%code {
#include <cstdio>
#include <cstring>
#include "Gs/gsparse.h"
#include "Gs/gsasm.h"
#include "Debug/Debug.h"

/* The state and value stacks start with room for YYINITDEPTH entries and
   double when full, up to YYMAXDEPTH: that bounds the nesting depth of a
   text.
   They come from the memory tracker like every other block of the parse. */
#define YYINITDEPTH 200
#define YYMAXDEPTH  10000
#define YYMALLOC(size)  Malloc((size), "gsparser.y", __LINE__, "gsp_parse")
#define YYFREE(block)   Free((block), "gsparser.y", __LINE__, "gsp_parse")

/* Nodes are built in the arena of the parse, whose blocks are tracked with
   this file as their source. */
#define GSP_NEW new (gsNode::NodeRoom("gsparser.y", __LINE__))
#define GSP_LINE    gslex_line()

static void    yyerror(const char *message);
static void    gsp_setroot(gsNode *root);
static char   *gsp_name(gsLexText token);
static char   *gsp_string(gsLexText token);
static gsList  gsp_list(gsNode *item);
static gsList  gsp_listadd(gsList list, gsNode *item);

/* Takes the value of a string literal token; a value too long for a script
   string ends the parse with an error. */
#define GSP_STRING(target, token)               \
    do {                                        \
        target = gsp_string(token);             \
        if (!target) YYABORT;                   \
    } while (0)
}

%define parse.error custom
%expect 125

%union {
    gsNode   *node;   /* a node, a chain of nodes, or null */
    gsList    list;   /* a list under construction */
    int       ival;   /* TOK_INTVAL; the type number of deftip */
    float     fval;   /* TOK_FLTVAL */
    gsLexText text;   /* TOK_IDD, TOK_STRVAL */
}

/* The terminal symbols, declared in the order that gives them their
   numbers from 3 on (0 is the end of the text, 1 error, 2 an unknown
   character). Error texts list expected symbols in this order and under
   the names declared here (gsp_symname). */
%token TOK_ERROR
%token TOK_NULVAL
%token <ival> TOK_INTVAL
%token <fval> TOK_FLTVAL
%token <text> TOK_STRVAL
%token <text> TOK_IDD
%token ';' ',' '='
%token TOK_ASGADD TOK_ASGSUB TOK_ASGMUL TOK_ASGDIV TOK_ASGMOD
%token TOK_ASGAND TOK_ASGOR TOK_ASGXOR TOK_ASGSHR TOK_ASGSHL
%token TOK_ASGINC TOK_ASGDEC
%token TOK_OROR TOK_ANDAND
%token '|' '^' '&'
%token TOK_CPE TOK_CPNE
%token '<' TOK_CPLE '>' TOK_CPGE
%token TOK_SHL TOK_SHR
%token '+' '-' '*' '/' '%' '!' '~'
%token TOK_NEG
%token '(' '{' '['
%token TOK_BRKL
%token ')' '}' ']'
%token TOK_BRKR
%token '?' ':' '.'
%token TOK_TYPEOF TOK_SIZEOF TOK_INT TOK_FLT TOK_STR TOK_TAB TOK_REF
%token TOK_IF TOK_ELSE TOK_DO TOK_WHILE TOK_FOR TOK_BREAK TOK_CONTINUE
%token TOK_RETURN TOK_GOTO TOK_BREAKPOINT TOK_STOP
%token TOK_DEFINE TOK_IFDEF TOK_IFNDEF TOK_INCLUDE TOK_ABORT TOK_SCOPE
%token TOK_VAR TOK_FUNC

/* Precedences, loosest first. */
%left TOK_OROR
%left TOK_ANDAND
%left '|'
%left '^'
%left '&'
%left TOK_CPE TOK_CPNE
%left '<' TOK_CPLE '>' TOK_CPGE
%left TOK_SHL TOK_SHR
%left '+' '-'
%left '*' '/' '%'
%left '!' '~' TOK_NEG
%left '(' '{' '[' TOK_BRKL ')' '}' ']' TOK_BRKR

%type <node> program stmprg cdir defobj decvar decfn decidd
%type <node> stmcod stmdo stmfor stmif stmwhile stmasg var varidd callfn expr castvar
%type <list> stmprg_lst decidd_lst stmcod_lst expr_lst
%type <ival> deftip

%start program

%%

program
    : stmprg_lst            { $$ = $1.head; gsp_setroot($$); }
    ;

stmprg_lst
    : %empty                { $$ = gsp_list(nullptr); }
    | stmprg                { $$ = gsp_list($1); }
    | stmprg_lst stmprg     { $$ = gsp_listadd($1, $2); }
    ;

stmprg
    : cdir                  { $$ = $1; }
    | decvar                { $$ = $1; }
    | decfn                 { $$ = $1; }
    | stmcod                { $$ = $1; }
    ;

cdir
    : TOK_DEFINE TOK_IDD defobj     { $$ = GSP_NEW gsNode(GSNODE_DEFINE, GSP_LINE, 0, gsp_name($2), $3); }
    | TOK_IFDEF TOK_IDD cdir        { $$ = GSP_NEW gsNode(GSNODE_IFDEF, GSP_LINE, 0, gsp_name($2), $3); }
    | TOK_IFNDEF TOK_IDD cdir       { $$ = GSP_NEW gsNode(GSNODE_IFNDEF, GSP_LINE, 0, gsp_name($2), $3); }
    | TOK_INCLUDE TOK_STRVAL        { char *file; GSP_STRING(file, $2);
                                      $$ = GSP_NEW gsNode(GSNODE_INCLUDE, GSP_LINE, 0, file); }
    | TOK_ABORT                     { $$ = GSP_NEW gsNode(GSNODE_ABORT, GSP_LINE, 0); }
    | TOK_SCOPE TOK_INTVAL          { $$ = GSP_NEW gsNode(GSNODE_SCOPE, GSP_LINE, 0, $2); }
    ;

defobj
    : %empty                { $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_NUL); }
    | TOK_NULVAL            { $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_NUL); }
    | TOK_INTVAL            { $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_INT, $1); }
    | TOK_FLTVAL            { $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_FLT, $1); }
    | TOK_STRVAL            { char *text; GSP_STRING(text, $1);
                              $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_STR, text); }
    ;

decvar
    : TOK_VAR decidd_lst    { $$ = GSP_NEW gsNode(GSNODE_DECVAR, GSP_LINE, 0, $2.head); }
    | deftip decidd_lst     { $$ = GSP_NEW gsNode(GSNODE_DECVAR, GSP_LINE, $1, $2.head); }
    ;

decfn
    : TOK_FUNC TOK_IDD '(' decidd_lst ')' '{' stmcod_lst '}'
                            { $$ = GSP_NEW gsNode(GSNODE_DECFN, GSP_LINE, 0, gsp_name($2), $4.head, $7.head); }
    | TOK_FUNC TOK_IDD '(' ')' '{' stmcod_lst '}'
                            { $$ = GSP_NEW gsNode(GSNODE_DECFN, GSP_LINE, 0, gsp_name($2), nullptr, $6.head); }
    | TOK_FUNC decidd_lst   { $$ = GSP_NEW gsNode(GSNODE_DECFN, GSP_LINE, 0, $2.head); }
    ;

decidd_lst
    : decidd                    { $$ = gsp_list($1); }
    | decidd_lst ',' decidd     { $$ = gsp_listadd($1, $3); }
    ;

decidd
    : TOK_IDD               { $$ = GSP_NEW gsNode(GSNODE_IDD, GSP_LINE, 0, gsp_name($1)); }
    ;

stmcod_lst
    : %empty                { $$ = gsp_list(nullptr); }
    | stmcod                { $$ = gsp_list($1); }
    | stmcod_lst stmcod     { $$ = gsp_listadd($1, $2); }
    ;

stmcod
    : TOK_BREAK ';'                 { $$ = GSP_NEW gsNode(GSNODE_BREAK, GSP_LINE, 0); }
    | TOK_CONTINUE ';'              { $$ = GSP_NEW gsNode(GSNODE_CONTINUE, GSP_LINE, 0); }
    | TOK_GOTO TOK_IDD ';'          { $$ = GSP_NEW gsNode(GSNODE_GOTO, GSP_LINE, 0, gsp_name($2)); }
    | TOK_BREAKPOINT ';'            { $$ = GSP_NEW gsNode(GSNODE_COD0, GSP_LINE, GSOP_BREAKPOINT); }
    | TOK_STOP ';'                  { $$ = GSP_NEW gsNode(GSNODE_COD0, GSP_LINE, GSOP_STOP); }
    | TOK_RETURN ';'                { $$ = GSP_NEW gsNode(GSNODE_RET, GSP_LINE, 0); }
    | TOK_RETURN expr ';'           { $$ = GSP_NEW gsNode(GSNODE_RET, GSP_LINE, 1, $2); }
    | TOK_RETURN '(' expr ')' ';'   { $$ = GSP_NEW gsNode(GSNODE_RET, GSP_LINE, 1, $3); }
    | stmdo                         { $$ = $1; }
    | stmfor                        { $$ = $1; }
    | stmif                         { $$ = $1; }
    | stmwhile                      { $$ = $1; }
    | callfn ';'                    { /* the call's result is discarded */
                                      $$ = gsNode::Append($1, GSP_NEW gsNode(GSNODE_COD0, GSP_LINE, GSOP_POP)); }
    | stmasg ';'                    { $$ = $1; }
    | '{' stmcod_lst '}'            { $$ = GSP_NEW gsNode(GSNODE_BLOCK, GSP_LINE, 0, $2.head); }
    | ';'                           { $$ = nullptr; }
    | TOK_IDD ':'                   { $$ = GSP_NEW gsNode(GSNODE_LABEL, GSP_LINE, 0, gsp_name($1)); }
    ;

stmdo
    : TOK_DO stmcod TOK_WHILE '(' expr ')'
                            { $$ = GSP_NEW gsNode(GSNODE_DO, GSP_LINE, 0, $2, $5); }
    ;

stmfor
    : TOK_FOR '(' stmasg ';' expr ';' stmasg ')' stmcod
                            { $$ = GSP_NEW gsNode(GSNODE_FOR, GSP_LINE, 0, $3, $5, $7, $9); }
    ;

stmif
    : TOK_IF '(' expr ')' stmcod
                            { $$ = GSP_NEW gsNode(GSNODE_IF, GSP_LINE, 0, $3, $5); }
    | TOK_IF '(' expr ')' stmcod TOK_ELSE stmcod
                            { $$ = GSP_NEW gsNode(GSNODE_IF, GSP_LINE, 0, $3, $5, $7); }
    ;

stmwhile
    : TOK_WHILE '(' expr ')' stmcod
                            { $$ = GSP_NEW gsNode(GSNODE_WHILE, GSP_LINE, 0, $3, $5); }
    ;

stmasg
    : var '=' expr          { $$ = GSP_NEW gsNode(GSNODE_ASG0, GSP_LINE, GSOP_SET, $1, $3); }
    | var TOK_ASGINC        { $$ = GSP_NEW gsNode(GSNODE_ASG1, GSP_LINE, GSOP_INC, $1); }
    | var TOK_ASGDEC        { $$ = GSP_NEW gsNode(GSNODE_ASG1, GSP_LINE, GSOP_DEC, $1); }
    | var TOK_ASGADD expr   { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_ADD, $1, $3); }
    | var TOK_ASGSUB expr   { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_SUB, $1, $3); }
    | var TOK_ASGMUL expr   { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_MUL, $1, $3); }
    | var TOK_ASGDIV expr   { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_DIV, $1, $3); }
    | var TOK_ASGMOD expr   { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_MOD, $1, $3); }
    | var TOK_ASGAND expr   { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_AND, $1, $3); }
    | var TOK_ASGOR expr    { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_OR, $1, $3); }
    | var TOK_ASGXOR expr   { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_XOR, $1, $3); }
    | var TOK_ASGSHR expr   { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_SHR, $1, $3); }
    | var TOK_ASGSHL expr   { $$ = GSP_NEW gsNode(GSNODE_ASG2, GSP_LINE, GSOP_SHL, $1, $3); }
    | var TOK_BRKL expr TOK_BRKR '=' expr
                            { $$ = GSP_NEW gsNode(GSNODE_ASG3, GSP_LINE, GSOP_SETI, $1, $3, $6); }
    ;

var
    : varidd                { $$ = $1; }
    | TOK_VAR '(' expr ')'  { $$ = GSP_NEW gsNode(GSNODE_VAR, GSP_LINE, 1, $3); }
    | var '[' expr ']'      { $$ = GSP_NEW gsNode(GSNODE_IDX, GSP_LINE, 0, $1, $3); }
    | var '.' varidd        { /* «t.k» indexes t with the value of k, like «t[k]» */
                              gsNode *key = GSP_NEW gsNode(GSNODE_OP1, GSP_LINE, GSOP_GET, $3);
                              $$ = GSP_NEW gsNode(GSNODE_IDX, GSP_LINE, 1, $1, key); }
    | '*' var               { $$ = GSP_NEW gsNode(GSNODE_OP1, GSP_LINE, GSOP_GET, $2); }
    | '(' var ')'           { $$ = $2; }
    ;

varidd
    : TOK_IDD               { $$ = GSP_NEW gsNode(GSNODE_VAR, GSP_LINE, 0, gsp_name($1)); }
    ;

/* A call's node keeps the line of its name in m_int, where a check of the
   calls reports it (the node's own line is where the call ends). */
callfn
    : TOK_IDD '(' expr_lst ')'
                            { $$ = GSP_NEW gsNode(GSNODE_CALL, GSP_LINE, 0, gsp_name($1), $3.head);
                              $$->m_int = $1.m_line; }
    | var ':' TOK_IDD '(' expr_lst ')'
                            { /* the receiver is passed as the first argument */
                              gsNode *args = gsNode::Append($1, $5.head);
                              $$ = GSP_NEW gsNode(GSNODE_CALL, GSP_LINE, 0, gsp_name($3), args);
                              $$->m_int = $3.m_line; }
    ;

expr_lst
    : %empty                { $$ = gsp_list(nullptr); }
    | expr                  { $$ = gsp_list($1); }
    | expr_lst ',' expr     { $$ = gsp_listadd($1, $3); }
    ;

expr
    : TOK_NULVAL            { $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_NUL); }
    | TOK_INTVAL            { $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_INT, $1); }
    | TOK_FLTVAL            { $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_FLT, $1); }
    | TOK_STRVAL            { char *text; GSP_STRING(text, $1);
                              $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_STR, text); }
    | '{' expr_lst '}'      { $$ = GSP_NEW gsNode(GSNODE_OBJ, GSP_LINE, GS_TAB, $2.head); }
    | TOK_STR '(' expr ')'  { $$ = GSP_NEW gsNode(GSNODE_NEW, GSP_LINE, GS_STR, $3); }
    | TOK_TAB '(' expr ')'  { $$ = GSP_NEW gsNode(GSNODE_NEW, GSP_LINE, GS_TAB, $3); }
    | var                   { $$ = GSP_NEW gsNode(GSNODE_OP1, GSP_LINE, GSOP_GET, $1); }
    | '&' var               { $$ = $2; }
    | '?' var               { $$ = GSP_NEW gsNode(GSNODE_OP1, GSP_LINE, GSOP_TYPEOF, $2); }
    | var TOK_BRKL expr TOK_BRKR
                            { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_GETI, $1, $3); }
    | TOK_TYPEOF '(' var ')'    { $$ = GSP_NEW gsNode(GSNODE_OP1, GSP_LINE, GSOP_TYPEOF, $3); }
    | TOK_SIZEOF '(' var ')'    { $$ = GSP_NEW gsNode(GSNODE_OP1, GSP_LINE, GSOP_SIZEOF, $3); }
    | castvar               { $$ = $1; }
    | callfn                { $$ = $1; }
    | expr '?' expr ':' expr    { $$ = GSP_NEW gsNode(GSNODE_IFEXP, GSP_LINE, 0, $1, $3, $5); }
    | expr TOK_OROR expr    { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_OROR, $1, $3); }
    | expr TOK_ANDAND expr  { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_ANDAND, $1, $3); }
    | expr '|' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_OR, $1, $3); }
    | expr '^' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_XOR, $1, $3); }
    | expr '&' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_AND, $1, $3); }
    | expr TOK_CPE expr     { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_CPE, $1, $3); }
    | expr TOK_CPNE expr    { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_CPNE, $1, $3); }
    | expr '<' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_CPL, $1, $3); }
    | expr '>' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_CPG, $1, $3); }
    | expr TOK_CPGE expr    { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_CPGE, $1, $3); }
    | expr TOK_CPLE expr    { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_CPLE, $1, $3); }
    | expr TOK_SHL expr     { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_SHL, $1, $3); }
    | expr TOK_SHR expr     { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_SHR, $1, $3); }
    | expr '+' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_ADD, $1, $3); }
    | expr '-' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_SUB, $1, $3); }
    | expr '*' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_MUL, $1, $3); }
    | expr '/' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_DIV, $1, $3); }
    | expr '%' expr         { $$ = GSP_NEW gsNode(GSNODE_OP2, GSP_LINE, GSOP_MOD, $1, $3); }
    | '-' expr %prec TOK_NEG    { $$ = GSP_NEW gsNode(GSNODE_OP1, GSP_LINE, GSOP_SGN, $2); }
    | '!' expr              { $$ = GSP_NEW gsNode(GSNODE_OP1, GSP_LINE, GSOP_NOT, $2); }
    | '~' expr              { $$ = GSP_NEW gsNode(GSNODE_OP1, GSP_LINE, GSOP_INV, $2); }
    | '(' expr ')'          { $$ = $2; }
    ;

castvar
    : '(' deftip ')' expr   { $$ = GSP_NEW gsNode(GSNODE_CAST, GSP_LINE, $2, $4); }
    | '(' deftip TOK_STRVAL ')' expr
                            { char *format; GSP_STRING(format, $3);
                              $$ = GSP_NEW gsNode(GSNODE_CAST, GSP_LINE, $2, format, $5); }
    ;

deftip
    : TOK_INT               { $$ = GS_INT; }
    | TOK_FLT               { $$ = GS_FLT; }
    | TOK_STR               { $$ = GS_STR; }
    | TOK_TAB               { $$ = GS_TAB; }
    | TOK_REF               { $$ = GS_REF; }
    ;

%%

/* --- Parser state (one parse at a time) ------------------------------------- */

#define GSP_ERRORMAX 256

static gsNode *s_root;
static int     s_error;
static char    s_errortext[GSP_ERRORMAX];

static void gsp_setroot(gsNode *root)
{
    s_root = root;
}

static void gsp_seterror(const char *text)
{
    s_error = 1;
    snprintf(s_errortext, sizeof s_errortext, "%s", text);
}

/* --- Symbol names --------------------------------------------------------------- */

/* The names are the generator's, taken from the %token declarations above,
   except for two that error texts spell their own way: the end of the text
   and an unknown character. */
static_assert(YYNTOKENS == GSP_TERMINALS, "GSP_TERMINALS counts the terminals declared above");

const char *gsp_symname(int symbol)
{
    if (symbol < 0 || symbol >= GSP_TERMINALS) return nullptr;
    if (symbol == YYSYMBOL_YYEOF) return "$";
    if (symbol == YYSYMBOL_YYUNDEF) return "$undefined.";
    return yysymbol_name((yysymbol_kind_t)symbol);
}

int gsp_symbol(int tokencode)
{
    return YYTRANSLATE(tokencode);
}

/* --- Error texts ---------------------------------------------------------------- */

/* Most expected symbols that an error text lists; with more it says only
   "parse error". */
#define GSP_EXPECTEDMAX 4

/* Syntax error, in the state where it was detected: when no more than
   GSP_EXPECTEDMAX terminals have an action there, they are listed in symbol
   order: "parse error, expecting `A' or `B'". */
static int yyreport_syntax_error(const yypcontext_t *context)
{
    yysymbol_kind_t expected[YYNTOKENS];
    int count = yypcontext_expected_tokens(context, expected, YYNTOKENS);
    char text[GSP_ERRORMAX] = "parse error";
    if (count > 0 && count <= GSP_EXPECTEDMAX) {
        size_t used = strlen(text);
        for (int i = 0; i < count && used < sizeof text; i++) {
            snprintf(text + used, sizeof text - used, "%s`%s'",
                     i == 0 ? ", expecting " : " or ", gsp_symname(expected[i]));
            used = strlen(text);
        }
    }
    gsp_seterror(text);
    return 0;
}

/* The only other message of the generated parser: its stacks are full. */
static void yyerror(const char *message)
{
    if (strcmp(message, "memory exhausted") == 0) gsp_seterror("parser stack overflow");
    else gsp_seterror(message);
}

/* --- Semantic helpers ----------------------------------------------------------- */

/* A name: the token's text, copied and terminated, in the arena of the
   parse like the node that takes it. */
static char *gsp_name(gsLexText token)
{
    return gsNode::NameCopy(token.m_text, token.m_len, "gsparser.y", __LINE__);
}

/* A string: the literal's value. Refused when it would not fit a script
   string (GS_MAXSIZE bytes with the terminator); null then. */
static char *gsp_string(gsLexText token)
{
    int length = 0;
    char *text = gslex_strval(token.m_text, token.m_len, &length, "gsparser.y", __LINE__);
    if (text && length > GS_MAXSIZE - 1) {
        Free(text, "gsparser.y", __LINE__, "gsp_parse");
        text = nullptr;
        gsp_seterror("string literal too long");
    }
    return text;
}

static gsList gsp_list(gsNode *item)
{
    gsList list = {nullptr, nullptr};
    return gsp_listadd(list, item);
}

/* The list append of gsNode, started at the known last node. */
static gsList gsp_listadd(gsList list, gsNode *item)
{
    if (!item) return list;
    if (list.head) gsNode::Append(list.tail, item);
    else list.head = gsNode::Append(nullptr, item);
    list.tail = item;
    while (list.tail->m_next) list.tail = list.tail->m_next;
    return list;
}

/* --- Parse entry ---------------------------------------------------------------- */

gsNode *gsp_parse()
{
    GUARD_ENTER("gsp_parse")
    gslex_setline(1);
    s_error = 0;
    s_errortext[0] = 0;
    s_root = nullptr;
    gsNode::InitTree();
    int result = yyparse();
    if (result != 0 && !s_error) gsp_seterror("parse error");
    if (s_error) {
        gsNode::DoneTree(1);
        s_root = nullptr;
        return nullptr;
    }
    gsNode::DoneTree(0);
    return s_root;
    GUARD_LEAVE
}

int gsp_error()
{
    return s_error;
}

const char *gsp_errortext()
{
    return s_errortext;
}

int gsp_line()
{
    return gslex_line();
}
