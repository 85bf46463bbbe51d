// The kit-mode manager offscreen on the test database, for the tests of its services around
// invoicing: a screen whose temporary and configuration folders are the test's own, and its
// log pane read back line by line with each line's colour.
#pragma once

#include "../EdocFixture.h"

#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/servicos/FaturamentoKit.h"
#include "edoc/kit/servicos/ServicosBancoKit.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "ui_U_eDoc_Nativo.h"

#include <QTextBlock>
#include <QTextEdit>

namespace torka::edoc::testing {

class KitServicosTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
        DefinePastaTemporariaKit(dir.filePath(QStringLiteral("tmp")));
    }
    void TearDown() override
    {
        tela.reset();
        DefinePastaConfiguracaoKit(QString());
        DefinePastaTemporariaKit(QString());
        EdocTest::TearDown();
    }
    TF_eDoc_Nativo& Tela()
    {
        if (!tela) {
            SpoolerFormularios spooler;
            spooler.filas = [] { return QStringList{QStringLiteral("Expedicao"), QStringLiteral("Faturamento")}; };
            tela = std::make_unique<TF_eDoc_Nativo>(nullptr, net::Transport{}, spooler);
            tela->spdNFe.UF = tela->spdCTe.UF = QStringLiteral("SP");
            tela->statusKit.nfe = tela->statusKit.cte = tela->statusKit.mdfe = tela->statusKit.nfce = []() -> QString {
                throw Exception(QStringLiteral("sem resposta"));
            };
        }
        return *tela;
    }
    // The log's lines, each "[red] ", "[green] " or "" before its text.
    QStringList Log()
    {
        QStringList linhas;
        const QTextDocument* doc = tela->tela->RichProgresso->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.userState() != 1)
                continue;
            QColor cor(Qt::black);
            if (b.begin() != b.end())
                cor = b.begin().fragment().charFormat().foreground().color();
            const QString marca = cor == QColor(Qt::red)        ? QStringLiteral("[red] ")
                                  : cor == QColor(Qt::darkGreen) ? QStringLiteral("[green] ")
                                                                  : QString();
            linhas << marca + b.text();
        }
        return linhas;
    }
    QString Valor(const QString& sql) { return ValorEmOutraConexao(sql); }

    std::unique_ptr<TF_eDoc_Nativo> tela;
};

} // namespace torka::edoc::testing
