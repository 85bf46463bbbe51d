#include "edoc/frame/modelos/U_ImprimeDocumento.h"

#include "ui_U_ImprimeDocumento.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "edoc/frame/TeclaPesquisa.h"
#include "platform/ui/Application.h"
#include "platform/report/Report.h"
#include "platform/values/Exceptions.h"

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

namespace torka::edoc {

namespace {

const QString Advertencia = QStringLiteral(".:: Advertência ::.");
const QString Aviso = QStringLiteral(".:: Aviso ::.");

QString programaLibreOffice()
{
    for (const char* nome : {"soffice", "libreoffice"})
        if (const QString p = QStandardPaths::findExecutable(QString::fromLatin1(nome)); !p.isEmpty())
            return p;
    return {};
}

QString upperName(const QString& s)
{
    return s.trimmed().toUpper();
}

} // namespace

ImpressoraDocumentos ImpressoraDoSistema()
{
    ImpressoraDocumentos i;
    i.disponivel = [] { return !programaLibreOffice().isEmpty(); };
    // Arguments one by one, no shell; LibreOffice prints without opening a window and runs
    // none of the document's macros (they are never enabled for a headless print).
    i.imprime = [](const QString& arquivo, const QString& impressora, int copias) {
        for (int c = 0; c < std::max(1, copias); ++c) {
            QProcess p;
            QStringList args{QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck")};
            if (impressora.isEmpty())
                args << QStringLiteral("-p");
            else
                args << QStringLiteral("--pt") << impressora;
            args << arquivo;
            p.start(programaLibreOffice(), args);
            if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                throw Exception(QStringLiteral("O LibreOffice não imprimiu o documento %1: %2")
                                    .arg(QFileInfo(arquivo).fileName(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed()));
        }
    };
    i.trabalhosNaFila = [](const QString& impressora) {
        QProcess p;
        p.start(QStringLiteral("lpstat"), impressora.isEmpty() ? QStringList{QStringLiteral("-o")}
                                                                : QStringList{QStringLiteral("-o"), impressora});
        if (!p.waitForFinished(10000) || p.exitCode() != 0)
            return 0;  // no spooler to ask: nothing to wait for
        return static_cast<int>(QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size());
    };
    i.espera = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    return i;
}

int EsperaMaximaSpoolerMs()
{
    QSettings s(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    bool ok = false;
    const int segundos = s.value(QStringLiteral("Impressao/EsperaSpoolerSegundos")).toInt(&ok);
    return (ok && segundos >= 0 ? segundos : 60) * 1000;
}

TF_ImprimeDocumento::TF_ImprimeDocumento(QWidget* owner)
    : TF_Print_Form5(owner), tela(std::make_unique<Ui::TF_ImprimeDocumento>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_ImprimeDocumento"));
    SetCaption(QStringLiteral("Impressão de Documentos"));
    edtDocumento = tela->edtDocumento;
    lblDocumento = tela->lblDocumento;
    gbParametros = tela->gbParametros;
    tela->btnDocumento->OnClick = [this](QObject*) { btnDocumentoClick(); };
    ui::ConnectHandler(edtDocumento, &QLineEdit::editingFinished, this, [this] {
        try {
            edtDocumentoExit();
        } catch (const EAbort&) {
        }
    });
    B_Visualiza->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
}

TF_ImprimeDocumento::~TF_ImprimeDocumento()
{
    // Documents handed to the desktop stay for the programs that opened them; printed ones go.
    if (!DiretorioTemp.isEmpty() && !documentosAbertos_)
        QDir(DiretorioTemp).removeRecursively();
}

void TF_ImprimeDocumento::btnDocumentoClick()
{
    edtDocumento->setFocus();
    const Variant escolhido = forms::TF_PesquisaGlobal5(this).Open(
        {.SQL = QStringLiteral("SELECT MODELO.ID_MODELO_DOCUMENTO \"Código\", MODELO.DESCRICAO \"Descrição\" "
                               "FROM TORKA.MODELO_DOCUMENTO MODELO, TORKA.GRUPO_DOCUMENTO_PASTA PASTA, TORKA.GRUPO_DOCUMENTO_USUARIO GRUPO "
                               "WHERE MODELO.ID_GRUPO_DOCUMENTO_PASTA = PASTA.ID_GRUPO_DOCUMENTO_PASTA "
                               "AND PASTA.ID_GRUPO_DOCUMENTO = GRUPO.ID_GRUPO_DOCUMENTO AND GRUPO.USUARIO = TRIM(USER)"),
         .ResultField = 1,
         .DefaultField = 1,
         .DefaultOperator = 2,
         .Style = forms::pgWordSearch});
    if (escolhido.isNull())
        return;
    edtDocumento->setText(escolhido.AsString());
    edtDocumentoExit();
}

void TF_ImprimeDocumento::limpaPainel()
{
    for (QWidget* w : gbParametros->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    parametros_.clear();
    gbParametros->resize(gbParametros->width(), 25);
    resize(width(), 145);
}

void TF_ImprimeDocumento::edtDocumentoExit()
{
    const QString texto = edtDocumento->text().trimmed();
    if (texto == AntigoDocumento)
        return;
    // The text is kept as the one checked only once it passed: a template refused
    // here is checked again on the next exit, however often the same text comes.
    AntigoDocumento.clear();
    limpaPainel();
    lblDocumento->setText(QStringLiteral("<Nenhum>"));
    if (texto.isEmpty())
        return;
    const std::optional<QString> descricao = modeloDoUsuario(texto);
    if (!descricao) {
        ui::MessageDlg(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."), ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    AntigoDocumento = texto;
    lblDocumento->setText(*descricao);
    montarParametros();
}

std::optional<QString> TF_ImprimeDocumento::modeloDoUsuario(const QString& texto) const
{
    bool ok = false;
    const double id = texto.toDouble(&ok);
    return ok ? DescricaoModeloDoUsuario(id) : std::nullopt;
}

void TF_ImprimeDocumento::montarParametros()
{
    parametros_ = ParametrosDoModelo(edtDocumento->text().trimmed().toDouble(), false);
    const int limite = screen() ? screen()->availableGeometry().height() - 70 : 10000;
    const auto cresce = [&](int px) {
        gbParametros->resize(gbParametros->width(), gbParametros->height() + px);
        if (height() + px <= limite)
            resize(width(), height() + px);
    };
    int top = 0;
    for (const ParametroModelo& p : parametros_) {
        int linha = top + 25;
        cresce(25);
        auto* rotulo = new QLabel(p.label, gbParametros);
        rotulo->setObjectName(QStringLiteral("lbl") + p.nome);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setGeometry(2, top + 28, 100, 17);
        const QString tipo = upperName(p.tipo);
        QWidget* controle = nullptr;
        if (tipo == QLatin1String("CARACTER") || tipo == QString::fromUtf8("NUMÉRICO")) {
            auto* e = new QLineEdit(p.valorDefault, gbParametros);
            controle = e;
        } else if (tipo == QLatin1String("DATA")) {
            auto* d = new QDateEdit(QDate::currentDate(), gbParametros);
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            controle = d;
        } else if (p.lista()) {
            auto* m = new QPlainTextEdit(gbParametros);
            m->setToolTip(QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
            m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            controle = m;
            cresce(28);
            linha = top + 50;
        }
        if (controle) {
            controle->setObjectName(p.nome);
            controle->setProperty("ordem", p.ordem);
            controle->setGeometry(104, top + 25, std::max(p.tamanho, 20), p.lista() ? 50 : 21);
            controle->show();
        }
        rotulo->show();
        if (p.pesquisaDescricao) {
            const int x = 104 + (controle ? p.tamanho : 0);
            auto* botao = new QToolButton(gbParametros);
            botao->setObjectName(QStringLiteral("psq") + p.nome);
            botao->setText(QStringLiteral("..."));
            botao->setAutoRaise(true);
            botao->setGeometry(x + 2, top + 25, 23, 21);
            botao->show();
            ui::ConnectHandler(botao, &QToolButton::clicked, this, [this, p] { pesquisaParametro(p); });
            if (controle)
                new TeclaPesquisa(controle, [botao] { botao->click(); });
            if (!p.lista()) {
                auto* descricao = new QLabel(gbParametros);
                descricao->setObjectName(QStringLiteral("lblPsq") + p.nome);
                descricao->setStyleSheet(QStringLiteral("color: navy; font-weight: bold"));
                descricao->move(x + 27, top + 28);
                descricao->show();
                if (auto* e = qobject_cast<QLineEdit*>(controle))
                    ui::ConnectHandler(e, &QLineEdit::editingFinished, this, [this, p] { descricaoParametro(p); });
            }
        }
        top = linha;
    }
}

// The lookup statement of a parameter, checked as every statement of a template is.
static QString comandoPesquisa(const ParametroModelo& p, const QString& modelo)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG #7730*/ COMANDO_SQL FROM TORKA.MODELO_DOCUMENTO_QUERY WHERE ID_MODELO_DOCUMENTO_QUERY = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(p.idConsulta);
    q.Open();
    const QString comando = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    VerificaSomenteLeitura(comando, modelo);
    return comando;
}

void TF_ImprimeDocumento::pesquisaParametro(const ParametroModelo& p)
{
    try {
        const QString comando = comandoPesquisa(p, lblDocumento->text());
        if (p.lista())
            AtribuiListas(parametros_, valoresDoPainel());
        const Variant escolhido = forms::TF_PesquisaGlobal5(this).Open({.SQL = comando,
                                                                        .ResultField = 1,
                                                                        .DefaultField = p.lista() ? 2 : 1,
                                                                        .DefaultOperator = p.lista() ? 3 : 2,
                                                                        .Style = forms::pgWordSearch,
                                                                        .Valores = valoresDaPesquisa()});
        if (escolhido.isNull())
            return;
        QWidget* controle = gbParametros->findChild<QWidget*>(p.nome);
        if (auto* e = qobject_cast<QLineEdit*>(controle)) {
            e->setText(escolhido.AsString());
            descricaoParametro(p);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(controle)) {
            m->appendPlainText(escolhido.AsString());
        }
        if (controle)
            controle->setFocus();
    } catch (const Exception& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

void TF_ImprimeDocumento::descricaoParametro(const ParametroModelo& p)
{
    auto* rotulo = gbParametros->findChild<QLabel*>(QStringLiteral("lblPsq") + p.nome);
    auto* e = gbParametros->findChild<QLineEdit*>(p.nome);
    if (!rotulo || !e)
        return;
    rotulo->clear();
    if (e->text().trimmed().isEmpty())
        return;
    try {
        const QString comando = comandoPesquisa(p, lblDocumento->text());
        const QList<QPair<QString, Variant>> valores = valoresDaPesquisa();
        const auto vincula = [&valores](db::Query& q) {
            for (const auto& [nome, valor] : valores)
                if (db::Param* param = q.Params().FindParam(nome))
                    param->SetValue(valor);
        };
        db::Query primeira;
        primeira.SQL().SetText(QStringLiteral("SELECT * FROM (") + comando + QStringLiteral(") WHERE 1 = 0"));
        vincula(primeira);
        primeira.Open();
        const QString coluna = primeira.Fields(0).FieldName();
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT * FROM (") + comando + QStringLiteral(") WHERE TO_CHAR(\"") + coluna +
                        QStringLiteral("\") = :VALOR"));
        vincula(q);
        q.ParamByName(QStringLiteral("VALOR")).SetAsString(e->text().trimmed());
        q.Open();
        if (!q.IsEmpty() && q.FieldCount() > 1)
            rotulo->setText(q.Fields(1).AsString());
        rotulo->adjustSize();
    } catch (const Exception& ex) {
        ui::MessageDlg(ex.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

QList<QPair<QString, Variant>> TF_ImprimeDocumento::valoresDaPesquisa() const
{
    QList<QPair<QString, Variant>> valores;
    const ValoresParametros painel = valoresDoPainel();
    for (const ParametroModelo& p : parametros_) {
        const auto it = painel.constFind(upperName(p.nome));
        if (it == painel.constEnd())
            continue;
        // A list gives its first line.
        valores.push_back({p.nome, p.lista() ? Variant(it->AsString().section(u'\n', 0, 0).trimmed()) : *it});
    }
    return valores;
}

ValoresParametros TF_ImprimeDocumento::valoresDoPainel() const
{
    ValoresParametros valores;
    for (const ParametroModelo& p : parametros_) {
        QWidget* controle = gbParametros->findChild<QWidget*>(p.nome);
        if (auto* e = qobject_cast<QLineEdit*>(controle))
            valores.insert(upperName(p.nome), Variant(e->text()));
        else if (auto* d = qobject_cast<QDateEdit*>(controle))
            valores.insert(upperName(p.nome), Variant(DateTime::fromDate(d->date().year(), d->date().month(), d->date().day())));
        else if (auto* m = qobject_cast<QPlainTextEdit*>(controle))
            valores.insert(upperName(p.nome), Variant(m->toPlainText()));
    }
    return valores;
}

void TF_ImprimeDocumento::B_VisualizaClick(QObject* Sender)
{
    executa(Sender == B_Imprime);
}

void TF_ImprimeDocumento::executa(bool imprimir)
{
    if (edtDocumento->text().trimmed().isEmpty()) {
        ui::MessageBox(QStringLiteral("Informe um modelo antes !!!"), Advertencia, ui::MB_ICONWARNING);
        return;
    }
    // The template must be one of the user's groups whatever road led here.
    if (!modeloDoUsuario(edtDocumento->text().trimmed())) {
        ui::MessageDlg(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    std::optional<ModeloDocumento> modelo;
    try {
        modelo = LeModelo(edtDocumento->text().trimmed().toDouble());
    } catch (const Exception&) {
    }
    if (!modelo) {
        ui::MessageDlg(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    try {
        if (modelo->relatorio())
            caminhoRelatorio(*modelo, imprimir);
        else
            caminhoOffice(*modelo, imprimir);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

void TF_ImprimeDocumento::caminhoRelatorio(const ModeloDocumento& modelo, bool imprimir)
{
    RelatorioModelo r = MontaRelatorioModelo(modelo, ConsultasDoModelo(modelo.id), ParametrosDoModelo(modelo.id, true), valoresDoPainel());
    if (!imprimir) {
        Preview(B_Visualiza, *r.relatorio);
        return;
    }
    report::PrintRequest pedido;
    pedido.Device = report::OutputDevice::Printer;
    pedido.ShowPrintDialog = true;
    r.relatorio->Print(pedido);
}

void TF_ImprimeDocumento::caminhoOffice(const ModeloDocumento& modelo, bool imprimir)
{
    if (FormatoDoModelo(modelo.modelo) == QLatin1String("NENHUM"))
        throw Exception(QStringLiteral("O modelo \"%1\" não é um documento DOCX ou ODT e não pode ser preenchido. "
                                       "Salve-o nesses formatos e cadastre-o novamente.")
                            .arg(modelo.descricao));
    if (DiretorioTemp.isEmpty()) {
        // A private folder of this screen's documents, made on the first one.
        QTemporaryDir pasta(QDir(PastaTemporaria()).filePath(QStringLiteral("torka-documentos-XXXXXX")));
        if (!pasta.isValid())
            throw Exception(QStringLiteral("Não foi possível criar a pasta temporária dos documentos."));
        pasta.setAutoRemove(false);
        DiretorioTemp = pasta.path();
    }
    documentos_ = GeraDocumentos(modelo, ConsultasDoModelo(modelo.id), ParametrosDoModelo(modelo.id, true), valoresDoPainel(),
                                 DiretorioTemp);
    if (!imprimir) {
        documentosAbertos_ = true;
        for (const QString& d : documentos_)
            AbreArquivo(d);
        ui::MessageBox(QStringLiteral("Processo Concluído!"), Aviso, ui::MB_ICONINFORMATION);
        return;
    }
    if (documentos_.isEmpty())
        return;
    if (!impressora.disponivel()) {
        ui::MessageDlg(QStringLiteral("Para imprimir documentos do Word ou do OpenOffice é necessário o LibreOffice instalado neste "
                                      "computador.\rUse Visualizar para abrir os documentos."),
                       ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (!PrintDialog1->Execute())
        return;
    for (const QString& d : documentos_) {
        impressora.imprime(d, PrintDialog1->PrinterName, std::max(1, PrintDialog1->Copies));
        esperaSpooler(PrintDialog1->PrinterName);
    }
    ui::MessageBox(QStringLiteral("Processo Concluído!"), Aviso, ui::MB_ICONINFORMATION);
}

void EsperaSpooler(const ImpressoraDocumentos& impressora, const QString& fila)
{
    // The queue may never empty (a printer off line): the wait is bounded.
    const int limite = EsperaMaximaSpoolerMs();
    int esperado = 500;
    impressora.espera(500);
    while (esperado < limite && impressora.trabalhosNaFila(fila) >= 1) {
        impressora.espera(500);
        esperado += 500;
    }
}

void TF_ImprimeDocumento::esperaSpooler(const QString& fila)
{
    EsperaSpooler(impressora, fila);
}

void TF_ImprimeDocumento::preencheParametros(const QHash<QString, QString>& params)
{
    for (auto it = params.begin(); it != params.end(); ++it) {
        QWidget* controle = nullptr;
        for (QWidget* w : gbParametros->findChildren<QWidget*>())
            if (w->objectName().compare(it.key(), Qt::CaseInsensitive) == 0 && !w->objectName().startsWith(QStringLiteral("lbl")))
                controle = w;
        if (auto* e = qobject_cast<QLineEdit*>(controle))
            e->setText(it.value());
        else if (auto* d = qobject_cast<QDateEdit*>(controle))
            d->setDate(QDate::fromString(it.value().left(10), QStringLiteral("dd/MM/yyyy")));
        else if (auto* m = qobject_cast<QPlainTextEdit*>(controle))
            m->setPlainText(it.value());
    }
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const QHash<QString, QString>& Params, QObject* Sender)
{
    edtDocumento->setText(QString::number(ID, 'f', 0));
    try {
        edtDocumentoExit();
    } catch (const EAbort&) {
        return;
    }
    preencheParametros(Params);
    (void)Sender;
    executa(true);
}

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const QHash<QString, QString>& Params, QObject* Sender)
{
    edtDocumento->setText(QString::number(ID, 'f', 0));
    try {
        edtDocumentoExit();
    } catch (const EAbort&) {
        return;
    }
    preencheParametros(Params);
    (void)Sender;
    executa(false);
}

} // namespace torka::edoc

#include "moc_U_ImprimeDocumento.cpp"
