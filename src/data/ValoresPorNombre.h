#pragma once

// The values of a single procedure's call in its stored forms, in the order
// of their normalised parameter names (nombres()): what its wrapper would
// set, for a package that carries many such calls (the names once, then each
// call's values).  Made once per procedure and kept while the registry holds
// it: a save packs one call per line.
#include "data/TfuncWrappers.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"

#include <QStringList>
#include <QVariantList>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv::data {

class ValoresPorNombre {
public:
    // `nombres`: the call's parameters in the order of its arguments.
    ValoresPorNombre(const char *procedimiento, const std::vector<const char *> &nombres)
        : info_(qv::db::ProcedureRegistry::lookup(QString::fromLatin1(procedimiento))) {
        if (!info_) throw qv::db::DbError(QStringLiteral("No se encontró el procedimiento almacenado '%1'.")
                                              .arg(QString::fromLatin1(procedimiento)));
        // Each declared parameter once, the last argument naming it winning.
        std::map<QString, std::pair<std::size_t, const qv::db::ProcParam *>> porClave;
        for (std::size_t i = 0; i < nombres.size(); ++i)
            if (const qv::db::ProcParam *p = info_->param(QString::fromLatin1(nombres[i])))
                porClave[info_->keyOf(*p)] = {i, p};
        for (const auto &[clave, par] : porClave) {
            nombres_ << clave;
            orden_.push_back(par);
        }
    }
    static const ValoresPorNombre &de(const char *procedimiento, const std::vector<const char *> &nombres) {
        thread_local std::map<std::string, std::unique_ptr<ValoresPorNombre>> hechos;
        std::unique_ptr<ValoresPorNombre> &h = hechos[procedimiento];
        if (!h || h->info_ != qv::db::ProcedureRegistry::lookup(QString::fromLatin1(procedimiento)))
            h = std::make_unique<ValoresPorNombre>(procedimiento, nombres);
        return *h;
    }
    const QStringList &nombres() const { return nombres_; }
    QVariantList valores(const std::vector<stpw::Arg> &args) const {
        QVariantList r;
        r.reserve(qsizetype(orden_.size()));
        for (const auto &[i, p] : orden_) {
            QVariant v = i < args.size() ? args[i].value : QVariant();
            // As the wrappers send them: a null text is the empty text.
            if (p->kind == qv::db::ParamKind::Text &&
                (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isNull())))
                v = QStringLiteral("");
            r.append(i < args.size() ? qv::db::convertParam(*info_, *p, v) : QVariant());
        }
        return r;
    }

private:
    std::shared_ptr<const qv::db::ProcedureInfo> info_;
    QStringList nombres_;
    std::vector<std::pair<std::size_t, const qv::db::ProcParam *>> orden_;
};

}  // namespace qv::data
