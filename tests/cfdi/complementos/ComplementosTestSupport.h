#pragma once

#include "cfdi/cfdv3340.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}

namespace complementos_test {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;

// The SAT material shared by the project, beside the sources.
inline QString satDir() {
    return QDir(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/../shared/sat")).absolutePath();
}

inline QString samplePath(const QString &name) {
    return satDir() + QStringLiteral("/samples/") + name;
}

struct ToolResult {
    int exitCode = -1;
    QString output;
};

// Validates documents against the SAT wrapper schemas
// ("cfdi40-with-complements.xsd", "cfdi33-with-complements.xsd") with
// xmllint, all at once: each run spends most of its time loading the schemas.
inline std::vector<ToolResult> validateAll(const std::vector<std::pair<QByteArray, QString>> &documents) {
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
    std::vector<ToolResult> results(documents.size());
    for (size_t i = 0; i < documents.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("cfdi%1.xml").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(documents[i].first) != documents[i].first.size()) {
            results[i].output = QStringLiteral("no temp file");
            processes.emplace_back();
            continue;
        }
        file.close();
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral("xmllint"),
                       {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                        satDir() + QStringLiteral("/xsd/") + documents[i].second, path});
        processes.push_back(std::move(process));
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        QProcess *process = processes[i].get();
        if (!process) continue;
        if (!process->waitForFinished(180000)) {
            results[i].output = QStringLiteral("xmllint did not finish: %1").arg(process->errorString());
            continue;
        }
        results[i].exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        results[i].output = QString::fromUtf8(process->readAll());
    }
    return results;
}

// The text of the error an action raises, or "(sin error)".
inline QString errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    }
    return QStringLiteral("(sin error)");
}

inline QStringList childNames(TXMLNode *node) {
    QStringList names;
    for (int i = 0; i < node->ChildNodes().Count(); ++i) {
        TXMLNode *child = node->ChildNodes().Nodes(i);
        if (child->IsElement()) names << child->NodeName();
    }
    return names;
}

// The comprobante of a sample file, bound by its version ("3" or "4").
inline cfdv3340::TXMLComprobante *loadComprobante(TXMLDocument &doc, const QString &sample) {
    doc.LoadFromFile(samplePath(sample));
    try {
        return cfdv3340::GetComprobante4(doc);
    } catch (const qv::xml::XmlInterfaceError &) {
        return cfdv3340::GetComprobante3(doc);
    }
}

// A sample's comprobante with its complements taken out: the base on which a
// complement built by the tests is appended.
inline cfdv3340::TXMLComprobante *baseComprobante(TXMLDocument &doc, const QString &sample) {
    cfdv3340::TXMLComprobante *c = loadComprobante(doc, sample);
    while (TXMLNode *complemento = c->ChildNodes().FindNode(QStringLiteral("Complemento")))
        c->ChildNodes().Remove(complemento);
    return c;
}

// The XML text of the first element of that local name under a sample's
// "Complemento" (or under a concept's "ComplementoConcepto"), as the engine
// hands it to a holder.
inline QString complementText(const QString &sample, const QString &localName) {
    TXMLDocument doc;
    doc.LoadFromFile(samplePath(sample));
    std::function<TXMLNode *(TXMLNode *)> find = [&](TXMLNode *node) -> TXMLNode * {
        for (int i = 0; i < node->ChildNodes().Count(); ++i) {
            TXMLNode *child = node->ChildNodes().Nodes(i);
            if (!child->IsElement()) continue;
            if (child->LocalName() == localName) return child;
            if (TXMLNode *found = find(child)) return found;
        }
        return nullptr;
    };
    TXMLNode *found = find(doc.DocumentElement());
    return found ? found->XML() : QString();
}

}  // namespace complementos_test
