#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QVariant>
#include <thread>
#include <vector>

#include "common/error.h"
#include "databases/servers.h"
#include "platform/qt/qt_sql.h"
#include "support/errors.h"

namespace kel {
namespace {

using testing::Contains;
using testing::ErrorOf;
using testing::OpenAsProgram;
using testing::PostgresUrl;
using testing::ShownRow;
using testing::ShownRows;

constexpr const char* kManyRows = "SELECT i, 'row ' || i FROM generate_series(1, 20000) g(i)";

class QtSqlFaultsTest : public ::testing::Test {
 public:
  ~QtSqlFaultsTest() override {
    driver_.reset();
    program_ = QSqlDatabase();
    QSqlDatabase::removeDatabase("program");
  }

 protected:
  Error FailureOf(std::string_view sql, const std::vector<Parameter>& parameters = {}) {
    return ErrorOf([&] {
      const auto statement = driver_->Prepare(sql, parameters);
      while (statement->Step()) {
      }
    });
  }
  /// The server ends the program's connection.
  void Terminate() {
    const std::string pid = ShownRows(*driver_, "SELECT pg_backend_pid()");
    other_->Execute("SELECT pg_terminate_backend(" + pid + ", 10000)");
  }

  QSqlDatabase program_ = OpenAsProgram("program");
  std::unique_ptr<Driver> driver_ = OpenQtDatabase(program_);
  std::unique_ptr<Driver> other_ = OpenDatabaseUrl(PostgresUrl());
};

TEST_F(QtSqlFaultsTest, RefusedStatementsTellTheDatabasesReasonOnOneLine) {
  driver_->Execute("DROP TABLE IF EXISTS t");
  driver_->Execute("CREATE TABLE t (n int PRIMARY KEY)");
  driver_->Execute("INSERT INTO t VALUES (1)");
  const std::vector<Parameter> one = {{CellView::Integer(1), FieldType::kInteger}};
  const std::vector<Parameter> nul = {{CellView::Text({"a\0b", 3}), FieldType::kText}};
  const std::vector<Parameter> broken = {{CellView::Text("\xff"), FieldType::kText}};
  struct Case {
    std::string_view sql;
    const char* description;
    std::vector<Parameter> parameters = {};
  };
  const std::vector<Case> cases = {
      {"SELECT *\n FROM  none",
       "cannot run SELECT * FROM none: ERROR: relation \"none\" does not exist (42P01)"},
      {"INSERT INTO t VALUES (1)",
       "cannot run INSERT INTO t VALUES (1): ERROR: duplicate key value violates unique constraint "
       "\"t_pkey\" DETAIL: Key (n)=(1) already exists. (23505)"},
      {"SELECT 10 / (3 - i) FROM generate_series(1, 5) g(i)",
       "cannot read row 3 of SELECT 10 / (3 - i) FROM generate_series(1, 5) g(i): ERROR: division "
       "by "
       "zero (22012)"},
      {"SELECT 1; DELETE FROM t",
       "cannot run SELECT 1; DELETE FROM t: there is more than one statement"},
      {" ; -- x", "cannot run ; -- x: there is no statement"},
      {"SELECT ?, ?", "cannot run SELECT ?, ?: the statement takes 2 values, not 1", one},
      {"SELECT ?", "cannot run SELECT ?: PostgreSQL keeps no NUL in a text", nul},
      {"SELECT ?", "cannot run SELECT ?: the database takes UTF-8 without NUL only", broken},
  };
  for (const auto& [sql, description, parameters] : cases) {
    const Error error = FailureOf(sql, parameters);
    EXPECT_EQ(error.Description(), description);
    EXPECT_EQ(error.Number(), error_number::kDatabase);
  }
  other_->Execute("BEGIN");
  other_->Execute("UPDATE t SET n = 2");
  EXPECT_TRUE(
      Contains(FailureOf("SELECT * FROM t FOR UPDATE NOWAIT"), "could not obtain lock on row"));
  driver_->Execute("SET lock_timeout = 10");
  EXPECT_TRUE(Contains(FailureOf("UPDATE t SET n = 3"), "due to lock timeout"));
}

TEST_F(QtSqlFaultsTest, StatementsThatAreStillReadOutliveAllOthersOnTheirDriver) {
  driver_->Execute("DROP TABLE IF EXISTS gone");
  driver_->Execute("CREATE TABLE gone AS SELECT i FROM generate_series(1, 5000) g(i)");
  const auto first = driver_->Prepare(kManyRows);
  ASSERT_TRUE(first->Step());
  const CellView held = first->Cell(1);
  const auto second = driver_->Prepare("SELECT i FROM gone");
  ASSERT_TRUE(second->Step());
  driver_->Execute("DROP TABLE gone");
  const auto failing = driver_->Prepare("SELECT 10 / (3 - i) FROM generate_series(1, 5) g(i)");
  EXPECT_EQ(ShownRows(*driver_, "SELECT 7"), "7");
  EXPECT_EQ(held.bytes, "row 1");
  EXPECT_EQ(ShownRow(*first), "1|row 1");
  driver_.reset();
  int rows = 1;
  while (first->Step()) EXPECT_EQ(first->Cell(0).integer, ++rows);
  EXPECT_EQ(rows, 20000);
  for (rows = 1; second->Step();) ++rows;
  EXPECT_EQ(rows, 5000);
  EXPECT_TRUE(failing->Step() && failing->Step());
  EXPECT_TRUE(Contains(ErrorOf([&] { failing->Step(); }), "cannot read row 3 of"));
  EXPECT_FALSE(failing->Step());
}

TEST_F(QtSqlFaultsTest, RowsThatTheProgramItselfCutsOffAreAnError) {
  const auto statement = driver_->Prepare(kManyRows);
  ASSERT_TRUE(statement->Step());
  QSqlQuery own("SELECT 1", program_);
  EXPECT_EQ(ErrorOf([&] { statement->Step(); }).Description(),
            "cannot read row 2 of " + std::string(kManyRows) +
                ": another query on the connection has taken the place of the rest");
  EXPECT_FALSE(statement->Step());
}

TEST_F(QtSqlFaultsTest, ALostConnectionFailsAtOnceUntilTheProgramOpensItAgain) {
  const auto statement = driver_->Prepare("SELECT i FROM generate_series(1, 3000000) g(i)");
  ASSERT_TRUE(statement->Step());
  other_->Execute(
      "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE query LIKE 'SELECT i "
      "%'");
  const Error cut = ErrorOf([&] {
    while (statement->Step()) {
    }
  });
  EXPECT_TRUE(Contains(cut, "terminating connection due to administrator command"));
  EXPECT_EQ(FailureOf("SELECT 1").Number(), 3704);
  program_.close();
  ASSERT_TRUE(program_.open());
  EXPECT_EQ(ShownRows(*driver_, "SELECT 1"), "1");
  Terminate();
  EXPECT_TRUE(Contains(FailureOf("SELECT 1"), "terminating connection"));
  EXPECT_TRUE(Contains(FailureOf("SELECT 1"), "or was lost"));
  EXPECT_EQ(ErrorOf([&] { driver_->KeyOf("t"); }).Number(), 3704);
}

TEST_F(QtSqlFaultsTest, AClosedOrRemovedDatabaseIsAnErrorForDriverAndStatements) {
  const auto statement = driver_->Prepare(kManyRows);
  ASSERT_TRUE(statement->Step());
  program_.close();
  EXPECT_EQ(ErrorOf([&] { statement->Step(); }).Number(), 3704);
  EXPECT_EQ(ErrorOf([&] { OpenQtDatabase(program_); }).Number(), 3704);
  program_.open();
  const auto again = driver_->Prepare(kManyRows);
  program_ = QSqlDatabase();
  QSqlDatabase::removeDatabase("program");
  EXPECT_EQ(ErrorOf([&] { again->Step(); }).Number(), 3704);
  EXPECT_EQ(FailureOf("SELECT 1").Number(), 3704);
}

TEST_F(QtSqlFaultsTest, AnotherThreadIsRefused) {
  const auto statement = driver_->Prepare(kManyRows);
  EXPECT_FALSE(statement->MayChangeThread());
  std::thread([&] {
    EXPECT_TRUE(Contains(ErrorOf([&] { statement->Step(); }), "on the thread that opened it"));
    EXPECT_EQ(FailureOf("SELECT 1").Number(), error_number::kInvalidProcedureCall);
  }).join();
  EXPECT_TRUE(statement->Step());
}

TEST_F(QtSqlFaultsTest, AddressesThatCannotBeOpenedShowNoPassword) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"postgresql://u:s%40cret@127.0.0.1:1/x?sslmode=disable",
       "cannot open postgresql://u@127.0.0.1:1/x: "},
      {"postgresql://u@127.0.0.1:1/x?password=s@cret",
       "cannot open postgresql://u@127.0.0.1:1/x: "},
      {"postgresql://u:s@cret@h:port/x", "cannot open postgresql://***: the address"},
      {"odbc:DRIVER={None};UID=u;Pwd={s@cret}", "cannot open odbc:DRIVER={None};UID=u;Pwd=***: "},
  };
  for (const auto& [url, begin] : cases) {
    const Error error = ErrorOf([address = url] { OpenDatabaseUrl(address); });
    EXPECT_TRUE(error.Description().starts_with(begin)) << error.Description();
    EXPECT_GT(error.Description().size(), std::string(begin).size());
    EXPECT_EQ(error.Description().find("cret"), std::string::npos) << error.Description();
  }
  EXPECT_TRUE(IsDatabaseUrl("ODBC:DSN=x") && !IsDatabaseUrl("books.db"));
  const std::string url =
      PostgresUrl() + "?application_name=my%20books&options=-c%20work_mem%3D77MB";
  EXPECT_EQ(ShownRows(*OpenDatabaseUrl(url),
                      "SELECT current_setting('application_name'), "
                      "current_setting('work_mem')"),
            "my books|77MB");
}

}  // namespace
}  // namespace kel
