#include "host/U_Arquivo_Cobranca.h"

#include "ui_U_Arquivo_Cobranca.h"

#include "host/RequisicaoLinhas.h"
#include "host/U_Escolha_Documentos.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace torka::host {

namespace {

// The banks whose collection files the library writes and reads, with the layouts each takes.
struct CollectionBank {
    const char* code;
    const char* name;
    bool cnab240;
};
constexpr CollectionBank kBanks[] = {
    {"341", "341 - Itaú", false},
    {"653", "653 - Indusval", false},
    {"104", "104 - Caixa", true},
};

QString required(const QLineEdit* edit, const char* what)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        throw Exception(QStringLiteral("Informe %1.").arg(QString::fromUtf8(what)));
    return text;
}

} // namespace

TF_Arquivo_Cobranca::TF_Arquivo_Cobranca(QWidget* owner, Modo modo) : ui::Form(owner)
{
    Ui_TF_Arquivo_Cobranca tela;
    tela.setupUi(this);
    ui::UiBinder(*this).Apply();
    CloseOnEscape = true;
    edtModo = tela.edtModo;
    pgModo = tela.pgModo;
    edtBanco = tela.edtBanco;
    edtLeiaute = tela.edtLeiaute;
    lblEscolhidos = tela.lblEscolhidos;
    b_escolher = tela.b_escolher;
    edtTitulos = tela.edtTitulos;
    b_titulos = tela.b_titulos;
    edtPasta = tela.edtPasta;
    b_pasta = tela.b_pasta;
    edtNumero = tela.edtNumero;
    edtData = tela.edtData;
    chkTeste = tela.chkTeste;
    edtRetorno = tela.edtRetorno;
    b_retorno = tela.b_retorno;
    M_Saida = tela.M_Saida;
    b_executar = tela.b_executar;
    b_fechar = tela.b_fechar;
    for (const CollectionBank& bank : kBanks)
        edtBanco->addItem(QString::fromUtf8(bank.name), QString::fromLatin1(bank.code));
    edtLeiaute->addItem(QStringLiteral("CNAB 400"), QStringLiteral("400"));
    edtLeiaute->addItem(QStringLiteral("CNAB 240"), QStringLiteral("240"));
    edtData->setDate(QDate::currentDate());

    auto showLayouts = [this] {
        const bool cnab240 = kBanks[std::max(0, edtBanco->currentIndex())].cnab240;
        edtLeiaute->setEnabled(cnab240);
        if (!cnab240)
            edtLeiaute->setCurrentIndex(0);
    };
    showLayouts();
    ui::ConnectHandler(edtModo, &QComboBox::currentIndexChanged, this, [this](int index) { pgModo->setCurrentIndex(index); });
    ui::ConnectHandler(edtBanco, &QComboBox::currentIndexChanged, this, showLayouts);
    ui::ConnectHandler(b_titulos, &QPushButton::clicked, this, [this] {
        ui::OpenDialog dialog(this, QStringLiteral("OpenDialog1"));
        dialog.Filter = QStringLiteral("Títulos (JSON)|*.json|Todos|*");
        if (dialog.Execute())
            edtTitulos->setText(dialog.FileName);
    });
    ui::ConnectHandler(b_escolher, &QPushButton::clicked, this, [this] { b_escolherClick(); });
    ui::ConnectHandler(b_pasta, &QPushButton::clicked, this, [this] {
        // The save dialog names the folder through any file name in it.
        ui::SaveDialog dialog(this, QStringLiteral("SaveDialog1"));
        dialog.Title = QStringLiteral("Pasta da remessa");
        dialog.FileName = QStringLiteral("remessa");
        if (dialog.Execute())
            edtPasta->setText(dialog.FileName.section(QLatin1Char('/'), 0, -2));
    });
    ui::ConnectHandler(b_retorno, &QPushButton::clicked, this, [this] {
        ui::OpenDialog dialog(this, QStringLiteral("OpenDialog2"));
        dialog.Filter = QStringLiteral("Retorno|*.ret;*.RET;*.txt;*.TXT|Todos|*");
        if (dialog.Execute())
            edtRetorno->setText(dialog.FileName);
    });
    ui::ConnectHandler(b_executar, &QPushButton::clicked, this, [this] { b_executarClick(); });
    ui::ConnectHandler(b_fechar, &QPushButton::clicked, this, [this] { Close(); });
    edtModo->setCurrentIndex(modo == Modo::Retorno ? 1 : 0);
    pgModo->setCurrentIndex(edtModo->currentIndex());
}

TF_Arquivo_Cobranca::Modo TF_Arquivo_Cobranca::modo() const
{
    return edtModo->currentIndex() == 1 ? Modo::Retorno : Modo::Remessa;
}

QStringList TF_Arquivo_Cobranca::Argumentos() const
{
    if (modo() == Modo::Retorno)
        return {required(edtRetorno, "o arquivo de retorno")};
    QStringList arguments{edtBanco->currentData().toString(),
                          chaves_.isEmpty() ? required(edtTitulos, "os títulos da remessa") : chaves_.join(u','),
                          required(edtPasta, "a pasta da remessa")};
    if (edtLeiaute->isEnabled())
        arguments << QStringLiteral("--layout") << edtLeiaute->currentData().toString();
    arguments << QStringLiteral("--numero") << QString::number(edtNumero->value()) << QStringLiteral("--data")
              << edtData->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (chkTeste->isChecked())
        arguments << QStringLiteral("--teste");
    return arguments;
}

void TF_Arquivo_Cobranca::b_executarClick()
{
    const QStringList arguments = Argumentos();
    if (!RunExport)
        throw Exception(QStringLiteral("A biblioteca não tem as funções dos arquivos de cobrança."));
    M_Saida->clear();
    RequisicaoLinhas request(arguments, [this](const QString& l) { M_Saida->appendPlainText(l); },
                             [this](const QString& a) { M_Saida->appendPlainText(QStringLiteral("Aviso: ") + a); });
    RunExport(modo() == Modo::Retorno    ? "torka_cobranca_retorno"
              : chaves_.isEmpty()        ? "torka_cobranca_remessa"
                                         : "torka_cobranca_remessa_titulos",
              request);
}

void TF_Arquivo_Cobranca::b_escolherClick()
{
    const TitulosEscolhidos t = EscolheTitulosParaBoleto(this);
    if (!t.Chaves.isEmpty())
        UsaTitulos(t.Chaves, t.Numeros);
}

void TF_Arquivo_Cobranca::UsaTitulos(const QStringList& chaves, const QStringList& numeros)
{
    chaves_ = chaves;
    const bool escolhidos = !chaves_.isEmpty();
    lblEscolhidos->setText(TitulosEscolhidos{chaves, numeros}.Texto());
    // Stored titles or a JSON file, never both.
    edtTitulos->setEnabled(!escolhidos);
    b_titulos->setEnabled(!escolhidos);
    if (escolhidos)
        edtTitulos->clear();
}

} // namespace torka::host

#include "moc_U_Arquivo_Cobranca.cpp"
