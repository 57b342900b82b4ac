#pragma once

#include "database/DatabaseBuilder.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

namespace qv::test {

// The engine a test binary runs on: QV_TEST_ENGINE=sqlite (default) or pg;
// the PostgreSQL server comes from QV_TEST_PG ("host:port").
bool onPostgres();

// A fresh copy of the demo installation (central database and demo firm) for
// each test, copied from a template that is built once per schema version.
class DemoInstallation {
public:
    // A copy of the cached template, or a new build from the scripts.  The
    // embedded engine's copy leaves the demo carrier's and the agency's
    // databases out unless `withCarrier` asks for them (few tests enter those
    // firms).
    explicit DemoInstallation(bool fromTemplate = true, bool withCarrier = false);
    ~DemoInstallation();
    // False when this run asks for PostgreSQL and no server was started.
    bool available() const { return available_; }
    const database::Endpoint &endpoint() const { return endpoint_; }
    // A new connection to a database of this installation.
    std::unique_ptr<db::Connection> connect(const QString &database) const;

private:
    bool available_ = false;
    database::Endpoint endpoint_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString pgDatabase_;
};

// Gives each test a fresh demo installation and a connection to the demo firm.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Connection &firm() { return *firm_; }
    db::Connection &central() { return *central_; }
    const database::Endpoint &endpoint() const { return install_->endpoint(); }
    // Set before SetUp by the tests that enter the demo carrier or agency.
    bool withCarrier_ = false;

    std::unique_ptr<DemoInstallation> install_;
    std::unique_ptr<db::Connection> firm_;
    std::unique_ptr<db::Connection> central_;
};

// Removes what the demo firm's shipped entries posted to company 1's ledger,
// for tests that start from books with no movement yet.
void vaciaContabilidadDemo(db::Connection &firm);

}  // namespace qv::test
