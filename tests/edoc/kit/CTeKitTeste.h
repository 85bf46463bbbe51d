// The CT-e of tests/edoc/data/cte_kit/ctes.sql on the test database, and a CT-e component whose
// authority answers each key from a table (the kit's own services are tested in
// tests/platform/edoc_kit).
#pragma once

#include "../EdocFixture.h"

#include "edoc/kit/cte/EnvioCTeKit.h"
#include "platform/db/Query.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace torka::edoc::testing {

// The authority's CT-e 4.00 schema, as shipped with the kit.
inline constexpr char kEsquemaCTe400[] = "platform/edoc_kit/data/schemas/cte-PL_CTe_400/cte_v4.00.xsd";

// Loads the test CT-e into the database and builds a CT-e component that answers in memory instead
// of over the network. A send pulls the key out of the TX2, records it, and builds the reply from
// the table of answers; a consult uses the same table, so both agree on a key's status. Tests fill
// that table, or the hook run on each send, before starting the send, and then check the keys
// sent, the log and the database.
inline const QString kChave701 = QStringLiteral("35261212345678000195570010000007011000007019");
inline const QString kChave702 = QStringLiteral("35261212345678000195570010000007021000007024");
inline const QString kChave704 = QStringLiteral("35261212345678000195570010000007041000007045");
inline const QString kChave706 = QStringLiteral("35261212345678000195570010000007061000007066");

inline QString DadoCTeKit(const char* nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/cte_kit/")) + QString::fromLatin1(nome));
    // A missing file only records a failure; the function goes on and returns an empty text.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// The authority's synchronous reply for a key.
inline QString RespostaCTe(const QString& chave, const QString& cStat, const QString& motivo, const QString& protocolo)
{
    // The four values go in with a single arg call, so a percent sign inside the reason is not
    // taken for another placeholder. Status and reason each appear twice, for the reply and for
    // its protocol.
    return QStringLiteral("<retCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb><cStat>%2</cStat>"
                          "<xMotivo>%3</xMotivo><protCTe versao=\"4.00\"><infProt><chCTe>%1</chCTe>"
                          "<dhRecbto>2026-12-05T10:31:00-03:00</dhRecbto><nProt>%4</nProt><cStat>%2</cStat><xMotivo>%3</xMotivo>"
                          "</infProt></protCTe></retCTe>")
        .arg(chave, cStat, motivo, protocolo);
}

class CTeKitTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        QStringList linhas;
        // Comment lines are dropped before the split on semicolons, otherwise they would stay
        // glued to the statement after them.
        for (const QString& linha : DadoCTeKit("ctes.sql").split(QLatin1Char('\n')))
            if (!linha.startsWith(QLatin1String("--")))
                linhas << linha;
        auto dono = db::EngineSession::open(path);
        dono->startTransaction();
        for (const QString& sql : linhas.join(QLatin1Char('\n')).split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                dono->execute(sql.trimmed());
        // The inserts share one transaction, and other connections see the rows only from this
        // commit on.
        dono->commit();
    }
    QString Situacao(int id) { return Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_FIS.CTE WHERE ID_CTE = %1").arg(id)).AsString(); }
    void Selecao(db::Query& q, const QString& ids)
    {
        q.SQL().SetText(QStringLiteral("SELECT ID_CTE, NUMERO_DOCUMENTO, CHAVE_ACESSO, SITUACAO, FECHADO FROM TORKA_FIS.CTE "
                                       "WHERE ID_CTE IN (%1) ORDER BY ID_CTE")
                            .arg(ids));
        q.Open();
    }

    QStringList log;
    LogCTe Log()
    {
        // The colour becomes a prefix the tests can compare as text: "[v] " for red, "[g] " for
        // dark green, nothing for other colours.
        return [this](const QString& t, const QColor& c) {
            log << (c == QColor(Qt::red) ? "[v] " : c == QColor(Qt::darkGreen) ? "[g] " : "") + t;
        };
    }

    // The authority's answer per key (cStat, xMotivo); keys in the order they were sent.
    QMap<QString, std::pair<QString, QString>> respostas;
    QStringList enviados;
    std::function<void(const QString& chave)> aoEnviar;
    kit::ComponenteCTe Componente()
    {
        kit::ComponenteCTe c;
        // The TX2 passes through conversion and signing unchanged, which is why the send below can
        // look for the ID_3 field in what it receives.
        c.GerarXMLporTX2 = [](const QString& tx2) { return tx2; };
        c.AssinarCT = [](QString& xml) { return xml; };
        c.EnviarCTSincrono = [this](const QString& xml) {
            const QString chave = QRegularExpression(QStringLiteral("ID_3=CTe(\\d{44})"), QRegularExpression::CaseInsensitiveOption)
                                      .match(xml)
                                      .captured(1);
            enviados << chave;
            // The hook runs after the key is recorded but before its answer is looked up, so it
            // can still change the answer to this very send.
            if (aoEnviar)
                aoEnviar(chave);
            const auto r = respostas.value(chave, {QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e")});
            // The protocol ends in the last five digits of the document number: the key of 701 has
            // 00701 at position 29, giving 135260000000701.
            return RespostaCTe(chave, r.first, r.second, QStringLiteral("1352600000") + chave.mid(29, 5));
        };
        c.ConsultarCT = [this](const QString& chave) {
            const auto r = respostas.value(chave, {QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e")});
            // Renames the opening and closing root tags, turning the send reply into a consult
            // reply with the same contents.
            return RespostaCTe(chave, r.first, r.second, QStringLiteral("1352600000") + chave.mid(29, 5))
                .replace(QStringLiteral("retCTe"), QStringLiteral("retConsSitCTe"));
        };
        c.DiretorioXmlTomadorServico = [this] { return dir.path(); };
        return c;
    }
};

} // namespace torka::edoc::testing
