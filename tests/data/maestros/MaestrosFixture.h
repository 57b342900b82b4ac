/*
 * Adds a Tstp and a Tqry to the TfuncDb fixture and publishes them through the stp and qry
 * pointers for the length of one test. The read helpers run SQL on the business() connection and
 * give back the first column of the first row, so a test calls the library and then checks what
 * was stored. compruebaCasos runs a table of calls and compares the code and the MensajeError text
 * after each.
 */
#pragma once

// The library on a fresh demo firm with the stored-procedure data module, and
// small helpers to read what the writes left.
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "tests/data/TfuncFixture.h"

#include <functional>

namespace qv::test {

class MaestrosDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        stp_ = std::make_unique<Tstp>();
        stp = stp_.get();
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
    }
    void TearDown() override {
        stp = nullptr;
        qry = nullptr;
        stp_.reset();
        qry_.reset();
        TfuncDb::TearDown();
    }
    // No row gives 0, the same answer as a stored zero; money columns come back as their raw
    // integer.
    qint64 uno(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    qint64 cuenta(const char *tabla) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(QString::fromLatin1(tabla)));
    }

    // A call, the code it must answer and the text it must leave.
    struct Caso {
        const char *nombre;
        std::function<int()> llamada;
        int codigo;
        const char *mensaje;
    };
    void compruebaCasos(std::initializer_list<Caso> casos) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nombre);
            EXPECT_EQ(c.llamada(), c.codigo);
            EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
        }
    }

    std::unique_ptr<Tstp> stp_;
    std::unique_ptr<Tqry> qry_;
};

}  // namespace qv::test
