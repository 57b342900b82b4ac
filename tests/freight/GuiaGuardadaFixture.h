#pragma once

// The demo firm with the query module the waybill's save and its CFDI read,
// and a waybill ready to save.
#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "freight/GuardadoGuia.h"
#include "tests/freight/GuiaDePrueba.h"
#include "tests/data/TfuncFixture.h"

namespace qv::test {

class GuiaGuardadaTest : public TfuncDb {
protected:
    using Currency = qv::Currency;
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
    }
    void TearDown() override {
        qv::freight::FallaGuardadoGuia = nullptr;
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    std::unique_ptr<Tqry> qry_;
    // The waybill of guiaDePrueba on this test's firm.
    qv::freight::GuiaAGuardar guia() { return guiaDePrueba(business()); }
};

}  // namespace qv::test
