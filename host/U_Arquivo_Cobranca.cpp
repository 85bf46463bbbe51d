#include "host/U_Arquivo_Cobranca.h"

#include "library/CollectionRequest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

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

// Where the export's lines go: the screen's output pane.
class ScreenRequest final : public library::CollectionRequest {
public:
    ScreenRequest(QStringList arguments, QPlainTextEdit& out) : arguments_(std::move(arguments)), out_(out) {}
    QStringList Arguments() const override { return arguments_; }
    void PrintLine(const QString& line) override { out_.appendPlainText(line); }
    void PrintNotice(const QString& notice) override { out_.appendPlainText(QStringLiteral("Aviso: ") + notice); }

private:
    QStringList arguments_;
    QPlainTextEdit& out_;
};

QHBoxLayout* fileLine(QLineEdit* edit, QPushButton* button)
{
    auto* line = new QHBoxLayout;
    line->addWidget(edit, 1);
    line->addWidget(button);
    return line;
}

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
    setObjectName(QStringLiteral("F_Arquivo_Cobranca"));
    SetCaption(QStringLiteral("Arquivos de Cobrança"));
    CloseOnEscape = true;
    resize(820, 560);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    edtModo = Add<QComboBox>(QStringLiteral("edtModo"), this);
    edtModo->addItem(QStringLiteral("Remessa de cobrança"));
    edtModo->addItem(QStringLiteral("Retorno de cobrança"));
    top->addRow(QStringLiteral("Arquivo"), edtModo);
    layout->addLayout(top);

    pgModo = Add<QStackedWidget>(QStringLiteral("pgModo"), this);
    auto* remessa = new QWidget(pgModo);
    auto* remessaForm = new QFormLayout(remessa);
    remessaForm->setContentsMargins(0, 0, 0, 0);
    edtBanco = Add<QComboBox>(QStringLiteral("edtBanco"), remessa);
    for (const CollectionBank& bank : kBanks)
        edtBanco->addItem(QString::fromUtf8(bank.name), QString::fromLatin1(bank.code));
    remessaForm->addRow(QStringLiteral("Banco"), edtBanco);
    edtLeiaute = Add<QComboBox>(QStringLiteral("edtLeiaute"), remessa);
    edtLeiaute->addItem(QStringLiteral("CNAB 400"), QStringLiteral("400"));
    edtLeiaute->addItem(QStringLiteral("CNAB 240"), QStringLiteral("240"));
    remessaForm->addRow(QStringLiteral("Leiaute"), edtLeiaute);
    edtTitulos = Add<QLineEdit>(QStringLiteral("edtTitulos"), remessa);
    b_titulos = Add<QPushButton>(QStringLiteral("b_titulos"), remessa, QStringLiteral("..."));
    remessaForm->addRow(QStringLiteral("Títulos (JSON)"), fileLine(edtTitulos, b_titulos));
    edtPasta = Add<QLineEdit>(QStringLiteral("edtPasta"), remessa);
    b_pasta = Add<QPushButton>(QStringLiteral("b_pasta"), remessa, QStringLiteral("..."));
    remessaForm->addRow(QStringLiteral("Pasta da remessa"), fileLine(edtPasta, b_pasta));
    edtNumero = Add<QSpinBox>(QStringLiteral("edtNumero"), remessa);
    edtNumero->setRange(1, 999999);
    remessaForm->addRow(QStringLiteral("Número do arquivo"), edtNumero);
    edtData = Add<QDateEdit>(QStringLiteral("edtData"), remessa);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    edtData->setDate(QDate::currentDate());
    remessaForm->addRow(QStringLiteral("Data do arquivo"), edtData);
    chkTeste = Add<QCheckBox>(QStringLiteral("chkTeste"), remessa, QStringLiteral("Remessa de teste"));
    remessaForm->addRow(QString(), chkTeste);
    pgModo->addWidget(remessa);

    auto* retorno = new QWidget(pgModo);
    auto* retornoForm = new QFormLayout(retorno);
    retornoForm->setContentsMargins(0, 0, 0, 0);
    edtRetorno = Add<QLineEdit>(QStringLiteral("edtRetorno"), retorno);
    b_retorno = Add<QPushButton>(QStringLiteral("b_retorno"), retorno, QStringLiteral("..."));
    retornoForm->addRow(QStringLiteral("Arquivo de retorno"), fileLine(edtRetorno, b_retorno));
    pgModo->addWidget(retorno);
    layout->addWidget(pgModo);

    M_Saida = Add<QPlainTextEdit>(QStringLiteral("M_Saida"), this);
    M_Saida->setReadOnly(true);
    M_Saida->setFont(QFont(QStringLiteral("Monospace")));
    layout->addWidget(M_Saida, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    b_executar = Add<QPushButton>(QStringLiteral("b_executar"), this, QStringLiteral("&Executar"));
    b_fechar = Add<QPushButton>(QStringLiteral("b_fechar"), this, QStringLiteral("&Fechar"));
    buttons->addWidget(b_executar);
    buttons->addWidget(b_fechar);
    layout->addLayout(buttons);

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
    QStringList arguments{edtBanco->currentData().toString(), required(edtTitulos, "o arquivo dos títulos (JSON)"),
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
    ScreenRequest request(arguments, *M_Saida);
    RunExport(modo() == Modo::Retorno ? "torka_cobranca_retorno" : "torka_cobranca_remessa", request);
}

} // namespace torka::host
