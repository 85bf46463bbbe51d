// The demo database (every schema and demo file) in memory with the library's
// connection "Data_Base" on it, dialogs recorded, the shell recorded, and helpers that
// read rows back.
#pragma once

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace torka::boletos::geracao::teste {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class Dialogos : public ui::DialogService {
public:
    ui::DialogAnswer Execute(const ui::DialogCall& call) override
    {
        mensagens << call.text;
        legendas << call.caption;
        return {};
    }
    QStringList mensagens;
    QStringList legendas;   // the window title of each message, in the same order
};

class ShellGravado : public ShellArquivos {
public:
    bool abre(const QString& a) override { abertos << a; return resposta; }
    bool imprime(const QString& a) override { impressos << a; return resposta; }
    QStringList abertos, impressos;
    bool resposta = true;
};

class GeracaoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The run's PDFs go to a runtime folder of the test's own.
        anteriorRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        ui::Application::Instance();  // the slips are laid out with the application's fonts
        session = test::demoSeedModel().openInMemory();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        anterior = ui::SetDialogService(&dialogos);
        DefineShell(&shell);
    }
    void TearDown() override
    {
        DefineShell(nullptr);
        ui::SetDialogService(anterior);
        database.reset();
        if (anteriorRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", anteriorRuntime);
    }

    // A form whose merged output is kept in memory.
    std::unique_ptr<TF_eDocImpressaoBoleto> form()
    {
        auto f = std::make_unique<TF_eDocImpressaoBoleto>();
        f->ImpressaoBoletoPelaTelaTituloReceber = true;
        f->EntregarMesclado = [this](const QString& mesclado, bool) {
            QFile arquivo(mesclado);
            arquivo.open(QIODevice::ReadOnly);
            mesclados << arquivo.readAll();
            QFile::remove(mesclado);
            return true;
        };
        return f;
    }
    // The titles under key 10, then the run.
    bool gerar(TF_eDocImpressaoBoleto& f, const QList<double>& titulos, bool regerar = false, bool enviar = true)
    {
        LimpaClausulaIn(10);
        for (double t : titulos)
            InsereClausulaIn(10, t);
        return f.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, DateTime::fromDate(2026, 12, 16), QString(),
                             regerar, enviar, false);
    }

    void exec(const QString& sql) { database->Execute(sql); }
    QString valor(const QString& sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        const QString v = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
        q.Close();
        return v;
    }
    QByteArray bytes(const QString& sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        const QByteArray v = q.Eof() ? QByteArray() : q.Fields(0).AsBytes();
        q.Close();
        return v;
    }

    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
    Dialogos dialogos;
    ShellGravado shell;
    QList<QByteArray> mesclados;

    QTemporaryDir runtime;

private:
    ui::DialogService* anterior = nullptr;
    QByteArray anteriorRuntime;
};

} // namespace torka::boletos::geracao::teste
