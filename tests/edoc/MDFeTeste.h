// What the MDF-e tests share: the manifests of data/mdfe/manifestos.sql (101 with its
// children, 102 a small one) loaded on the e-document fixture's database, and the TX2 context
// they are generated with.
#pragma once

#include "EdocFixture.h"

#include "edoc/server/mdfe/TX2MDFe.h"

namespace torka::edoc::testing {

inline const QString kChave101 = QStringLiteral("35261212345678000195580010000001011000001011");
inline const QString kChave102 = QStringLiteral("35261212345678000195580010000001021000001027");
inline const QString kCsrtTeste = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");

class MDFeTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        for (const QString& sql : DadoMDFe("manifestos.sql").split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                ExecutaComoDono(sql.trimmed());
    }
    // Manifest 101 authorised, issued at Presidente Prudente (SP), under the key the stand-in's
    // closing consult answers.
    void AutorizaManifesto101()
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO = '958260000001011', "
                                       "EMITENTE_UF_CODIGO_IBGE = 35, EMITENTE_MUNICIPIO_CODIGO = 3541406, EMITENTE_UF = 'SP', "
                                       "CHAVE_ACESSO = '35261212345678000195580010000001041000001046' WHERE ID_MDFE = 101"));
    }
    static QString DadoMDFe(const char* nome)
    {
        QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/mdfe/")) + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return QString::fromUtf8(f.readAll());
    }
    // Every technical note in force from 2022 on (or none), on a fixed day.
    static ContextoTX2MDFe Contexto(bool notasVigentes = true)
    {
        ContextoTX2MDFe c;
        c.hoje = QDate(2026, 12, 19);
        if (notasVigentes)
            c.vigencia = [](int, const QString&, const QString&, const QString&) { return Variant(DateTime::fromDate(2022, 1, 1)); };
        c.csrt = [](int) { return kCsrtTeste; };
        return c;
    }
};

} // namespace torka::edoc::testing
