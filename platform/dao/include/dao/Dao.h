// The database layer: the DAO object model (engine, workspace, database, table and query
// definitions, recordsets) over SQLite files, with the members the program uses and nothing
// more. No Qt here: the core and both loaders link it, one copy per process.
//
// Failures never throw. A call that fails returns false, an empty pointer, std::nullopt or -1
// and records the failure in dao::LastError() (per thread), with a DAO-like number and the
// engine's own text. A call that succeeds leaves LastError() as it was. A caller that must know
// whether a step failed, or keep its failure past the calls after it, holds a FirstFailure.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace dao {

namespace detail {
struct Connection;
struct FieldLink;
struct FailureRecord;
}

// ---- Error object ---------------------------------------------------------------------------

enum ErrorNumber : long {
    errNone = 0,
    errSql = 3000,                 // SQL failed; Description is SQLite's message
    errTableExists = 3010,
    errObjectExists = 3012,
    errNoCurrentRecord = 3021,
    errFileNotFound = 3024,
    errInvalidPath = 3044,
    errFileInUse = 3045,
    errTooFewParameters = 3061,
    errItemNotFound = 3265,
    errIndexExists = 3284,
    errTypeConversion = 3421,
    errNotOpen = 3420,             // object invalid or no longer set (closed database, recordset)
    errUpdateWithoutEdit = 3020,   // Update without AddNew or Edit
    errNoTransaction = 3034,       // CommitTrans or Rollback without BeginTrans
    errReadOnly = 3027,            // recordset or database cannot be updated
    errInputNotFound = 3078,       // no table or stored query of that name
    errFieldExists = 3191,         // a field of that name exists in the table
    errInvalidOperation = 3219,
    errNoFields = 3264,            // a table definition without fields cannot be appended
    errDatabaseDamaged = 3343,     // integrity check failed
    errDiskFull = 3026,            // no room left for the file (disk or file-size limit)
    errNoWriteAccess = 3051,       // the file or its folder may not be written
    errFileLocked = 3218,          // another process held the file longer than the busy time
};

struct Error {
    long Number = 0;
    std::string Description;
    std::string Source;
};

const Error& LastError();
// Set the failure on record directly, whatever step runs; a step that must know or keep its own
// failure holds a FirstFailure instead.
void ClearError();
void RestoreError(const Error& earlier);
// A failure met outside the database layer (a file that is not there), recorded as the layer's
// own failures are: on record, and kept by the running step.
void RecordFailure(const Error& failure);

// Keeps the first failure of one step of work, from its construction to its end: whatever the
// calls after that failure record or clear, LastError() is that failure again when the step
// ends. A step in which nothing failed leaves LastError() as it found it, so a look-up that
// succeeds can never erase a refusal recorded before it. Steps nest: the failure an inner step
// keeps counts for the step around it. One thread's steps end in the reverse order of their
// construction.
class FirstFailure {
public:
    FirstFailure();
    ~FirstFailure();
    FirstFailure(const FirstFailure&) = delete;
    FirstFailure& operator=(const FirstFailure&) = delete;

    // Whether a call failed since the step began (or since Forget).
    bool Failed() const { return m_first.Number != errNone; }
    // That first failure; Number errNone when there was none.
    const Error& Failure() const { return m_first; }
    // The step's failures so far count for nothing (a clean-up that may fail after the failure
    // that led to it, a failure told already, a look-up's "not there"): unless a call fails
    // after it, LastError() is at the step's end what it was at its start.
    void Forget() { m_first = Error{}; }

private:
    friend struct detail::FailureRecord;
    Error m_earlier;
    Error m_first;
    FirstFailure* m_outer;
};

// ---- Constants --------------------------------------------------------------------------------

enum DataType : int {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6,
    dbDouble = 7, dbDate = 8, dbBinary = 9, dbText = 10, dbLongBinary = 11, dbMemo = 12,
    dbGUID = 15, dbBigInt = 16, dbVarBinary = 17, dbChar = 18, dbNumeric = 19, dbDecimal = 20,
    dbFloat = 21, dbTime = 22, dbTimeStamp = 23,
};

enum RecordsetType : int { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };
enum Option : int { dbConsistent = 32, dbFailOnError = 128 };
enum LockType : int { dbOptimistic = 3 };
enum WorkspaceType : int { dbUseJet = 2 };
enum FieldAttribute : long { dbAutoIncrField = 16 };
enum TableAttribute : long {
    dbHiddenObject = 1,
    dbSystemObject = static_cast<long>(0x80000002),
    dbAttachedTable = 0x40000000,
    dbAttachedODBC = 0x20000000,
};
inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// ---- Values -----------------------------------------------------------------------------------

// A field or parameter value: Null, integer, real or text (UTF-8). Dates are ISO text,
// booleans 0/1.
class Value {
public:
    Value() = default;                                   // Null
    Value(std::nullptr_t) {}
    Value(int v) : m_v(static_cast<std::int64_t>(v)) {}
    Value(long v) : m_v(static_cast<std::int64_t>(v)) {}
    Value(long long v) : m_v(static_cast<std::int64_t>(v)) {}
    Value(bool v) : m_v(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(double v) : m_v(v) {}
    Value(std::string v) : m_v(std::move(v)) {}
    Value(std::string_view v) : m_v(std::string(v)) {}
    Value(const char* v) : m_v(std::string(v ? v : "")) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_v); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(m_v); }
    bool IsReal() const { return std::holds_alternative<double>(m_v); }
    bool IsText() const { return std::holds_alternative<std::string>(m_v); }

    // Conversions never fail: Null gives 0 or "", text is parsed without the locale (0 when
    // it is no number), numbers are written without the locale.
    std::int64_t AsInt64() const;
    long AsLong() const { return static_cast<long>(AsInt64()); }
    double AsDouble() const;
    bool AsBool() const { return AsInt64() != 0; }
    std::string AsText() const;

    const std::variant<std::monostate, std::int64_t, double, std::string>& Raw() const { return m_v; }
    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> m_v;
};

class Database;
class Workspace;
class Recordset;
class QueryDef;
class TableDef;

// ---- Definitions: fields, indexes, relations --------------------------------------------------

// A column of a table definition, of a recordset, or a field of an index or relation.
// Created with TableDef::CreateField (unattached) or read from an existing table.
class Field {
public:
    Field(std::string name, int type, long size = 0);

    const std::string& Name() const { return m_name; }
    bool SetName(const std::string& name);         // on an attached field: renames the column
    int Type() const { return m_type; }
    long Size() const { return m_size; }            // text length; the fixed size of other types
    long Attributes() const { return m_attributes; }
    void SetAttributes(long a) { m_attributes = a; }
    bool AllowZeroLength() const { return m_allowZeroLength; }
    void SetAllowZeroLength(bool b) { m_allowZeroLength = b; }
    bool Required() const { return m_required; }
    void SetRequired(bool b) { m_required = b; }
    const std::string& DefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(std::string v) { m_defaultValue = std::move(v); }
    const std::string& ForeignName() const { return m_foreignName; }
    void SetForeignName(std::string v) { m_foreignName = std::move(v); }

    // Properties("DefaultValue" / "Required" / "AllowZeroLength") by name, as text.
    std::optional<std::string> Property(const std::string& name) const;
    bool SetProperty(const std::string& name, const std::string& value);

private:
    friend struct detail::FieldLink;
    std::string m_name;
    int m_type;
    long m_size;
    long m_attributes = 0;
    bool m_allowZeroLength = false;
    bool m_required = false;
    std::string m_defaultValue;
    std::string m_foreignName;
    // Set when the field belongs to a stored table: renaming it renames the column.
    std::shared_ptr<detail::Connection> m_connection;
    std::string m_tableName;
};

class Index {
public:
    explicit Index(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    // Field names in key order; SetFields("a;b") or AddField.
    const std::vector<std::string>& Fields() const { return m_fields; }
    void SetFields(const std::string& fieldNamesSeparatedBySemicolon);
    void AddField(const std::string& fieldName) { m_fields.push_back(fieldName); }
    bool Primary = false;                           // made as a unique index
    bool Unique = false;
    bool Clustered = false;
    bool IgnoreNulls = false;
    bool Foreign = false;

private:
    std::string m_name;
    std::vector<std::string> m_fields;
};

class Relation {
public:
    Relation(std::string name, std::string table, std::string foreignTable)
        : Name(std::move(name)), Table(std::move(table)), ForeignTable(std::move(foreignTable)) {}
    std::string Name;
    std::string Table;
    std::string ForeignTable;
    long Attributes = 0;
    std::vector<Field> Fields;                      // Name = key in Table, ForeignName = in ForeignTable
    Field CreateField(const std::string& name) const { return Field(name, dbText); }
};

// A table definition: either read from the database (attached) or built with
// Database::CreateTableDef and added with Database::TableDefs().Append.
class TableDef {
public:
    const std::string& Name() const;                // stored spelling
    long Attributes() const;                        // 0 for a plain table; dbSystemObject for MSys*/sqlite_*

    // Fields and indexes in creation order. Lookups ignore case; a missing name fails with 3265.
    const std::vector<Field>& Fields() const;
    Field* FieldByName(const std::string& name);
    const std::vector<Index>& Indexes() const;

    Field CreateField(const std::string& name, int type, long size = 0) const { return Field(name, type, size); }
    Index CreateIndex(const std::string& name) const { return Index(name); }

    // On an attached table: ALTER TABLE / CREATE INDEX at once. Before Append: kept for it.
    [[nodiscard]] bool AppendField(const Field& field);
    [[nodiscard]] bool AppendIndex(const Index& index);

    struct Impl;
    explicit TableDef(std::shared_ptr<Impl> impl);
    Impl& impl() const { return *m_impl; }

private:
    std::shared_ptr<Impl> m_impl;
};

// A stored query (row of MSysQueries). Its SQL may start with "PARAMETERS name type, ...;".
// Parameters are SQLite named parameters (:name), set by name without regard to case.
class QueryDef {
public:
    const std::string& Name() const;
    void SetName(const std::string& name);          // before Append only
    const std::string& SQL() const;
    [[nodiscard]] bool SetSQL(const std::string& sql);   // on an appended query: stored at once

    // Parameter names as declared or as found in the SQL.
    std::vector<std::string> ParameterNames() const;
    // Sets a parameter; unknown name 3265, a declared type that refuses the text 3421.
    [[nodiscard]] bool SetParameter(const std::string& name, const Value& value);

    // Runs an action query; an unset parameter fails with 3061.
    [[nodiscard]] bool Execute(int options = 0);
    long RecordsAffected() const;
    std::unique_ptr<Recordset> OpenRecordset(int type = dbOpenDynaset, int options = 0, int lock = 0);
    void Close();

    struct Impl;
    explicit QueryDef(std::shared_ptr<Impl> impl);
    Impl& impl() const { return *m_impl; }

private:
    std::shared_ptr<Impl> m_impl;
};

// ---- Collections ------------------------------------------------------------------------------

class TableDefCollection {
public:
    explicit TableDefCollection(Database& db) : m_db(db) {}
    int Count() const;                                             // -1 on failure
    std::shared_ptr<TableDef> Item(int index) const;               // creation order
    std::shared_ptr<TableDef> Item(const std::string& name) const; // ignores case; 3265
    std::vector<std::shared_ptr<TableDef>> All() const;            // stored spelling, creation order
    [[nodiscard]] bool Append(TableDef& def);                      // 3010 when the name exists
    [[nodiscard]] bool Delete(const std::string& name);            // 3265 when missing
private:
    Database& m_db;
};

class QueryDefCollection {
public:
    explicit QueryDefCollection(Database& db) : m_db(db) {}
    int Count() const;
    std::shared_ptr<QueryDef> Item(const std::string& name) const; // ignores case; 3265
    std::vector<std::shared_ptr<QueryDef>> All() const;
    [[nodiscard]] bool Append(QueryDef& def);                      // 3012 when the name exists
    [[nodiscard]] bool Delete(const std::string& name);
private:
    Database& m_db;
};

class RelationCollection {
public:
    explicit RelationCollection(Database& db) : m_db(db) {}
    int Count() const;
    std::vector<Relation> All() const;
    [[nodiscard]] bool Append(const Relation& relation);
    [[nodiscard]] bool Delete(const std::string& name);
private:
    Database& m_db;
};

// ---- Prepared statements ------------------------------------------------------------------

// The fast path for bulk writes: one prepared statement, bound column by column (1-based)
// and executed once per row. Binding is as cheap as the raw sqlite3 calls.
class Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindNull(int column);
    void BindInt64(int column, std::int64_t v);
    void BindDouble(int column, double v);
    void BindText(int column, std::string_view v);     // copied; the caller's text may go
    // Not copied: the text must stay valid and unchanged until the row has been executed.
    void BindTextBorrowed(int column, std::string_view v);
    void Bind(int column, const Value& v);
    int ParameterIndex(const std::string& name) const; // ":name"; 0 when absent

    // Runs the statement once and resets it for the next row (bindings stay).
    [[nodiscard]] bool Execute();
    long RecordsAffected() const;

    struct Impl;
    explicit Statement(std::unique_ptr<Impl> impl);
private:
    std::unique_ptr<Impl> m_impl;
};

// ---- Recordset -----------------------------------------------------------------------------

// Rows of a table, stored query or SQL text. Forward-only and snapshot recordsets may hold
// their rows in memory; a table or dynaset recordset opened for editing writes through.
class Recordset {
public:
    virtual ~Recordset();

    bool IsBOF() const;
    bool IsEOF() const;                               // DAO's EOF (the name is a C macro)
    [[nodiscard]] bool MoveFirst();
    [[nodiscard]] bool MoveNext();
    [[nodiscard]] bool MovePrevious();
    [[nodiscard]] bool MoveLast();
    long RecordCount() const;                         // rows visited so far, all after MoveLast;
                                                      // a table recordset knows all at once
    long AbsolutePosition() const;

    int FieldCount() const;
    std::string FieldName(int index) const;
    // Declared DAO type of the column; for an expression the kind of its first non-Null value
    // (dbLong, dbDouble, dbText); dbText when all are Null.
    int FieldType(int index) const;
    // Value of the current row; no current row 3021, unknown name 3265.
    std::optional<Value> GetValue(const std::string& name) const;
    std::optional<Value> GetValue(int index) const;

    // Editing (table and dynaset recordsets opened on a table name): AddNew or Edit, SetValue,
    // Update; other recordsets refuse with 3027.
    [[nodiscard]] bool AddNew();
    [[nodiscard]] bool Edit();
    [[nodiscard]] bool SetValue(const std::string& name, const Value& v);
    [[nodiscard]] bool Update();
    [[nodiscard]] bool Delete();

    // A second cursor over the same rows (edits show in both), on the first row.
    std::unique_ptr<Recordset> Clone() const;
    void Close();

    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);
private:
    std::unique_ptr<Impl> m_impl;
};

// ---- Database and workspace ---------------------------------------------------------------

class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& Name() const;                  // full file path
    bool IsOpen() const;
    void Close();                                     // idempotent
    bool Transactions() const;                        // true while open

    // Runs SQL (several statements allowed). options 0 or dbFailOnError: both report failure.
    [[nodiscard]] bool Execute(const std::string& sql, int options = 0);
    long RecordsAffected() const;                     // rows of the last Execute; 0 for no match

    // source: SQL text, table name or stored-query name.
    std::unique_ptr<Recordset> OpenRecordset(const std::string& source, int type = dbOpenDynaset,
                                             int options = 0, int lock = 0);
    std::unique_ptr<Statement> Prepare(const std::string& sql);

    TableDefCollection TableDefs() { return TableDefCollection(*this); }
    QueryDefCollection QueryDefs() { return QueryDefCollection(*this); }
    RelationCollection Relations() { return RelationCollection(*this); }
    TableDef CreateTableDef(const std::string& name);
    // Not stored until QueryDefs().Append; it can run before that, as a temporary query.
    QueryDef CreateQueryDef(const std::string& name = {}, const std::string& sql = {});
    Relation CreateRelation(const std::string& name, const std::string& table,
                            const std::string& foreignTable) { return Relation(name, table, foreignTable); }

    // The underlying connection, for the grid cursor and the core's SQL functions.
    sqlite3* Handle() const;

    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);
    Impl& impl() const { return *m_impl; }
private:
    std::unique_ptr<Impl> m_impl;
};

class Workspace {
public:
    ~Workspace();
    const std::string& Name() const;

    // Opens an existing file shared read-write (WAL, busy timeout). exclusive refuses (3045)
    // when this process has the file open elsewhere, and holds it against later opens.
    std::shared_ptr<Database> OpenDatabase(const std::string& path, bool exclusive = false,
                                           bool readOnly = false, const std::string& connect = {});
    // Creates a new file; fails (3204-like, reported as errObjectExists) when it exists.
    std::shared_ptr<Database> CreateDatabase(const std::string& path, const std::string& locale = dbLangGeneral);

    // Cover every open database of this workspace.
    [[nodiscard]] bool BeginTrans();
    [[nodiscard]] bool CommitTrans(int options = 0);
    [[nodiscard]] bool Rollback();
    bool InTransaction() const;
    void Close();                                     // closes its databases first

    struct Impl;
    explicit Workspace(std::unique_ptr<Impl> impl);
    Impl& impl() const { return *m_impl; }
private:
    std::unique_ptr<Impl> m_impl;
};

class DBEngine {
public:
    DBEngine();
    ~DBEngine();
    std::shared_ptr<Workspace> CreateWorkspace(const std::string& name, const std::string& user,
                                               const std::string& password, int type = dbUseJet);
    // Neither runs on a file that this process still has open (3045).
    [[nodiscard]] bool RepairDatabase(const std::string& path);   // integrity check
    [[nodiscard]] bool CompactDatabase(const std::string& source, const std::string& destination);
};

// One transaction over the work of several openers of one file. While it lives, every other
// read-write open of the file in this process (a loader's, a pipeline's) is served by its
// connection, so what they write, their own transactions included, stays undone until Commit:
// a failure of any of them is undone with all of it, and nothing of it ever reached the disk's
// committed state. Nothing commits on that connection but Commit itself: an opener's write
// after SQLite ended the transaction (a disk that refused a write) fails. One per file at a
// time: a second one of the same file is refused (3045). Ends with a rollback unless committed;
// the openers are closed by then.
class JoinedTransaction {
public:
    enum JournalKind {
        // Every page written goes through the file's log first, new ones included: the run
        // needs about twice the room of what it adds.
        WriteAheadLog,
        // The file leaves its log for the run when no other connection has it open (else it
        // stays in it): the journal keeps only the pages the run changes, the added ones go
        // straight into the file, and the run needs about the room of what it adds. Its pages
        // stay in memory until Commit, so other connections read on until then.
        RollbackJournal,
    };

    // IsActive() is false, with the reason in LastError(), when the file cannot be opened or
    // the transaction not begun (errFileLocked: another process held its write lock past the
    // busy time).
    explicit JoinedTransaction(const std::string& path, JournalKind journal = WriteAheadLog);
    ~JoinedTransaction();
    JoinedTransaction(const JoinedTransaction&) = delete;
    JoinedTransaction& operator=(const JoinedTransaction&) = delete;

    bool IsActive() const;
    // The file left its log for the run (RollbackJournal, and no other connection was open).
    bool LeftLog() const;
    // Makes the work durable; false with the reason in LastError(), the work then undone:
    // errFileLocked when another process held the file longer than the busy time (out of the
    // log, a read of it; in it, nothing holds up a commit).
    [[nodiscard]] bool Commit();
    // Undoes the work and ends the loan; the failure that led here stays in LastError().
    void Rollback();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Deleting or replacing a database file: refused (3045) while this process has it open.
[[nodiscard]] bool DeleteDatabaseFile(const std::string& path);
// Deletes what compactions into destination and copies or new databases built beside it that
// were killed or failed left there: their unfinished files and journals. False with the reason
// when one cannot go.
[[nodiscard]] bool DeleteCompactLeftovers(const std::string& destination);
[[nodiscard]] bool CopyDatabaseFile(const std::string& source, const std::string& destination);
bool IsDatabaseFileOpen(const std::string& path);

} // namespace dao
