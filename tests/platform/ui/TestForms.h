// Small screens for the toolkit's tests.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace torka::ui::testing {

// A form that writes every lifecycle event into a log.
class TF_Teste : public Form {
    Q_OBJECT
public:
    explicit TF_Teste(QWidget* owner, QStringList* log = nullptr) : Form(owner), log_(log) {
        setObjectName(QStringLiteral("F_Teste"));
        auto* layout = new QVBoxLayout(this);
        L_Titulo = Add<QLabel>(QStringLiteral("L_Titulo"), this);
        L_Observacao = Add<QLabel>(QStringLiteral("L_Observacao"), this);
        E_Codigo = Add<QLineEdit>(QStringLiteral("E_Codigo"), this);
        E_Nome = Add<QLineEdit>(QStringLiteral("E_Nome"), this);
        M_Obs = Add<QPlainTextEdit>(QStringLiteral("M_Obs"), this);
        G_Itens = Add<QTableView>(QStringLiteral("G_Itens"), this);
        B_Novo = Add<QPushButton>(QStringLiteral("B_Novo"), this);
        B_Sair = Add<QPushButton>(QStringLiteral("B_Sair"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{L_Titulo, L_Observacao, E_Codigo, E_Nome, M_Obs, G_Itens, B_Novo, B_Sair})
            layout->addWidget(w);
        auto* model = new QStandardItemModel(2, 3, this);
        G_Itens->setModel(model);
        G_Itens->setCurrentIndex(model->index(0, 0));
        ConnectHandler(B_Sair, &QPushButton::clicked, this, [this] { Close(); });

        OnCreate = [this](QObject*) { Log(QStringLiteral("create")); };
        OnShow = [this](QObject*) { Log(QStringLiteral("show")); };
        OnActivate = [this](QObject*) { Log(QStringLiteral("activate")); };
        OnCloseQuery = [this](QObject*, bool& canClose) {
            Log(QStringLiteral("closequery"));
            canClose = AllowClose;
        };
        OnClose = [this](QObject*, CloseAction& action) {
            Log(QStringLiteral("close"));
            action = Action;
        };
        OnHide = [this](QObject*) { Log(QStringLiteral("hide")); };
        OnDestroy = [this](QObject*) { Log(QStringLiteral("destroy")); };
    }

    void Retranslate() override {
        Form::Retranslate();
        SetCaption(QCoreApplication::translate("TF_Teste", "Cadastro de Teste"));
        B_Sair->setText(QCoreApplication::translate("TF_Teste", "&Sair"));
        B_Novo->setText(QCoreApplication::translate("TF_Teste", "&Novo"));
        L_Titulo->setText(QCoreApplication::translate("TF_Teste", "Deseja excluir registro?"));
        // Held by no catalog: stays Portuguese in every language.
        L_Observacao->setText(QCoreApplication::translate("TF_Teste", "Observação do lançamento"));
    }

    bool AllowClose = true;
    CloseAction Action = CloseAction::Hide;

    QLabel* L_Titulo;
    QLabel* L_Observacao;
    QLineEdit* E_Codigo;
    QLineEdit* E_Nome;
    QPlainTextEdit* M_Obs;
    QTableView* G_Itens;
    QPushButton* B_Novo;
    QPushButton* B_Sair;

private:
    void Log(const QString& event) {
        if (log_) log_->push_back(event);
    }
    QStringList* log_;
};

inline TF_Teste* F_Teste = nullptr;
inline TF_Teste* F_TesteFilho = nullptr;

} // namespace torka::ui::testing
