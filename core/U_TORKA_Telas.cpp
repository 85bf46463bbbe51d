#include "core/U_TORKA_Telas.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAware.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/TextCodec.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <map>
#include <memory>

namespace torka {

bool LogAuditoriaAtivo = false;

namespace {

std::unique_ptr<db::Query> consultaNaConexaoPrincipal(const QString& sql) {
    auto query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    query->SQL().SetText(sql);
    return query;
}

bool emTransacao() {
    db::Database* database = db::Database::Find(QStringLiteral("Data_Base"));
    return database && database->InTransaction();
}

// --- classes of controls, as the VCL names them --------------------------------------------

bool Is(const QObject* control, std::initializer_list<const char*> classes) {
    for (const char* vclClass : classes)
        if (ui::VclInheritsFrom(control, QString::fromLatin1(vclClass))) return true;
    return false;
}

bool IsExactly(const QObject* control, std::initializer_list<const char*> classes) {
    const QString name = ui::VclClassName(control);
    for (const char* vclClass : classes)
        if (name == QLatin1String(vclClass)) return true;
    return false;
}

// The edit classes HabilitaEdicaoControle acts on, exactly.
const std::initializer_list<const char*> kClassesEdicao = {
    "TEdit", "TDBEdit", "TMemo", "TDBMemo", "TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox",
    "TDBDateEdit", "TcxDBCalcEdit", "TDBComboBox", "TcxDBMemo"};
// Buttons, check boxes and radio groups: enabled or disabled.
const std::initializer_list<const char*> kClassesBotao = {
    "TButton", "TBitBtn", "TSpeedButton", "TRadioGroup", "TCheckBox", "TDBCheckBox", "TcxRadioGroup",
    "TCustomCheckBox", "TCustomRadioGroup"};

QList<QWidget*> Filhos(QWidget* container) {
    return container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void SetReadOnly(QWidget* control, bool readOnly) {
    if (auto* aware = dynamic_cast<ui::DataAware*>(control))
        aware->SetReadOnly(readOnly);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setReadOnly(readOnly);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setReadOnly(readOnly);
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        text->setReadOnly(readOnly);
}

void SetBase(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    control->setPalette(palette);
}

// The menu colour of read-only edits (the system's clMenu).
const QColor kCorMenu(240, 240, 240);

} // namespace

// --- audit log -----------------------------------------------------------------------------

void GravaLogAuditoria(const QString& Log, const QString& Acao, const QString& Form) {
    const Variant ativa = RetornaConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (ativa.isNull() || ativa.AsFloat() != 0) return;
    if (RetornaUsuario() == QLatin1String("TORKA")) return;
    if (!LogAuditoriaAtivo) return;
    // Inside the caller's transaction the row waits for the caller's commit or rollback.
    const bool proprio = !emTransacao();
    QStringList bloco{QStringLiteral("begin"), QStringLiteral(" begin"),
                      QStringLiteral("  insert into TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"),
                      QStringLiteral("    values (USER, sysdate, :form, :action, :log ); ")};
    if (proprio) bloco << QStringLiteral("  commit;");
    bloco << QStringLiteral(" EXCEPTION WHEN others THEN") << QStringLiteral("   null;") << QStringLiteral(" end;")
          << QStringLiteral("end;");
    auto query = consultaNaConexaoPrincipal(bloco.join(QLatin1Char('\n')));
    query->ParamByName(QStringLiteral("form")).SetAsString(Form);
    query->ParamByName(QStringLiteral("action")).SetAsString(Acao);
    query->ParamByName(QStringLiteral("log")).SetAsString(Log);
    query->ExecSQL();
}

// --- permission ----------------------------------------------------------------------------

bool TemPermissao(const QString& Acao, const QString& NomeForm) {
    (void)NomeForm;  // the session's rights are per company, the same for every screen
    struct Direito {
        const char* acoes;
        const char* funcao;
    };
    static const Direito kDireitos[] = {
        {"insert;inserir;incluir;novo", "TORKA.PKG_TORKA.GET_NO_INSERT"},
        {"update;alterar;editar;modificar;grava", "TORKA.PKG_TORKA.GET_NO_UPDATE"},
        {"delete;excluir;exclui", "TORKA.PKG_TORKA.GET_NO_DELETE"},
    };
    auto empresa = consultaNaConexaoPrincipal(QStringLiteral(
        "select TORKA.PERMISSAO_EMPRESA(TORKA.PKG_TORKA.GET_EMPRESA) PERMITIDA from dual"));
    empresa->Open();
    if (empresa->IsEmpty() || empresa->Fields(0).AsInteger() != 1) return false;
    const QString acao = Acao.trimmed().toLower();
    for (const Direito& direito : kDireitos) {
        if (!QString::fromLatin1(direito.acoes).split(QLatin1Char(';')).contains(acao)) continue;
        auto proibido = consultaNaConexaoPrincipal(QStringLiteral("select %1 PROIBIDO from dual").arg(QLatin1String(direito.funcao)));
        proibido->Open();
        return !proibido->IsEmpty() && proibido->Fields(0).AsInteger() != 1;
    }
    return true;
}

// --- preferences ---------------------------------------------------------------------------

QString PreferenciasComoIni(QWidget* Grupo) {
    QStringList linhas;
    for (QCheckBox* box : Grupo->findChildren<QCheckBox*>()) {
        linhas << QStringLiteral("[%1]").arg(box->objectName())
               << QStringLiteral("Checked=%1").arg(box->isChecked() ? QStringLiteral("True") : QStringLiteral("False"))
               << QString();
    }
    return linhas.isEmpty() ? QString() : linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void AplicaPreferenciasIni(const QString& Ini, QWidget* Grupo) {
    QString secao;
    std::map<QString, QString> marcados;  // section (letter case ignored) -> "Checked"
    for (QString linha : Ini.split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            secao = linha.mid(1, linha.size() - 2).toUpper();
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed().compare(QLatin1String("Checked"), Qt::CaseInsensitive) == 0)
            marcados[secao] = linha.mid(igual + 1).trimmed();
    }
    for (QCheckBox* box : Grupo->findChildren<QCheckBox*>()) {
        const auto valor = marcados.find(box->objectName().toUpper());
        if (valor == marcados.end()) continue;
        if (valor->second.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || valor->second == QLatin1String("-1"))
            box->setChecked(true);
        else if (valor->second.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || valor->second == QLatin1String("0"))
            box->setChecked(false);
    }
}

void GravaPreferenciasUsuario(const QString& Form, QWidget* Grupo) {
    const QByteArray ini = ToWindows1252(PreferenciasComoIni(Grupo));
    auto query = consultaNaConexaoPrincipal(QStringLiteral(
        "begin\n"
        "  update TORKA.PREFERENCIA_USUARIO set PREFERENCIA = :PREFERENCIA\n"
        "   where USERNAME = USER and FORM = :FORM;\n"
        "  if SQL%NOTFOUND then\n"
        "    insert into TORKA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA)\n"
        "    values (TORKA.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA);\n"
        "  end if;\n"
        "end;"));
    query->ParamByName(QStringLiteral("FORM")).SetAsString(Form);
    query->ParamByName(QStringLiteral("PREFERENCIA")).SetAsBlob(ini);
    query->ExecSQL();
}

void CarregaPreferenciasUsuario(const QString& Form, QWidget* Grupo) {
    auto query = consultaNaConexaoPrincipal(QStringLiteral(
        "select P.PREFERENCIA from TORKA.PREFERENCIA_USUARIO P where P.USERNAME = USER and P.FORM = :FORM"));
    query->ParamByName(QStringLiteral("FORM")).SetAsString(Form);
    query->Open();
    const QByteArray ini = query->IsEmpty() ? QByteArray() : query->Fields(0).AsBytes();
    QFile arquivo(PastaTemporaria() + Form + QStringLiteral(".INI"));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(ini);
    AplicaPreferenciasIni(FromWindows1252(ini), Grupo);
}

// --- enabling ------------------------------------------------------------------------------

void HabilitaControles(QWidget* Container, bool Habilita) {
    for (QWidget* filho : Filhos(Container)) {
        if (!Filhos(filho).isEmpty() && !Is(filho, {"TCustomEdit", "TCustomComboBox", "TDBLookupComboBox"}) &&
            !Is(filho, {"TCustomRadioGroup", "TCustomGrid", "TDBGrid", "TcxGridSite", "TcxGrid", "TcxDBSpinEdit",
                        "TDBSpinEdit"}))
            HabilitaControles(filho, Habilita);
        if (Is(filho, {"TEdit", "TDBEdit"})) {
            SetReadOnly(filho, !Habilita);
        } else if (Is(filho, {"TCustomEdit", "TCustomComboBox", "TDBLookupComboBox", "TDBSpinEdit", "TDBGrid",
                              "TCustomGrid", "TcxGrid", "TcxGridSite", "TDateEdit"}) ||
                   Is(filho, kClassesBotao)) {
            filho->setEnabled(Habilita);
        }
    }
}

namespace {
bool SomenteLeitura(const QWidget* control) {
    if (auto* aware = dynamic_cast<const ui::DataAware*>(control)) return aware->ReadOnly();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->isReadOnly();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) return memo->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(control)) return text->isReadOnly();
    return false;
}
} // namespace

void EstadoControles::Grava(std::initializer_list<QWidget*> Containers) {
    estados_.clear();
    for (QWidget* container : Containers)
        for (QWidget* w : container->findChildren<QWidget*>())
            estados_.push_back({w, !w->testAttribute(Qt::WA_ForceDisabled), SomenteLeitura(w)});
}

void EstadoControles::Restaura() {
    for (const Estado& e : estados_) {
        if (!e.controle) continue;
        e.controle->setEnabled(e.habilitado);
        if (SomenteLeitura(e.controle) != e.somenteLeitura) SetReadOnly(e.controle, e.somenteLeitura);
    }
    estados_.clear();
}

void HabilitaEdicaoControle(QWidget* Controle, bool Edita) {
    if (!IsExactly(Controle, kClassesEdicao)) return;
    const bool memoDevExpress = IsExactly(Controle, {"TcxDBMemo"});
    const bool memo = IsExactly(Controle, {"TMemo", "TDBMemo"});
    if (Edita) {
        if (!memoDevExpress) Controle->setEnabled(true);
        SetReadOnly(Controle, false);
        if (!memoDevExpress) Controle->setFocusPolicy(Qt::StrongFocus);
        SetBase(Controle, Qt::white);
    } else {
        SetReadOnly(Controle, true);
        if (!memo && !memoDevExpress) Controle->setFocusPolicy(Qt::NoFocus);
        SetBase(Controle, kCorMenu);
    }
}

void HabilitaControle(QWidget* Controle, bool Edita) { HabilitaEdicaoControle(Controle, Edita); }

void HabilitaEdicaoControles(QWidget* Container, int Modo) {
    for (QWidget* filho : Filhos(Container)) {
        const bool edicao = Is(filho, {"TCustomEdit", "TCustomComboBox", "TDBLookupComboBox"});
        if (!edicao && Filhos(filho).size() > 1 && !Is(filho, kClassesBotao)) {
            HabilitaEdicaoControles(filho, Modo);
            continue;
        }
        if (edicao)
            HabilitaEdicaoControle(filho, Modo != 0);
        else if (Is(filho, kClassesBotao))
            filho->setEnabled(Modo == 1);
    }
}

void FocaControle(QWidget* Controle) {
    QList<QWidget*> cadeia;
    for (QWidget* w = Controle; w && !w->isWindow(); w = w->parentWidget()) cadeia.prepend(w);
    for (QWidget* w : cadeia) {
        if (auto* pagina = qobject_cast<ui::TabSheet*>(w))
            if (ui::PageControl* paginas = pagina->PageControl()) paginas->SetActivePage(pagina);
        if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(w->window())) w->setFocus();
    }
}

void OrdenaToolBar(ui::ToolBar* ToolBar) {
    const QList<QWidget*> controles = ToolBar->Controls();
    const int n = static_cast<int>(controles.size());
    int posicao = 0;
    for (int tag = 0; tag < n; ++tag) {
        for (QWidget* controle : controles) {
            if (ui::TagOf(controle) != tag) continue;
            if (controle->isVisibleTo(ToolBar)) {
                controle->move(posicao, controle->y());
                posicao += controle->width();
            }
            break;
        }
    }
}

// --- spreadsheet export --------------------------------------------------------------------

namespace {
EscritorPlanilha& escritor() {
    static EscritorPlanilha instalado;
    return instalado;
}
} // namespace

void DefineEscritorPlanilha(EscritorPlanilha novo) { escritor() = std::move(novo); }

QString SelecionaArquivoExcel() {
    ui::SaveDialog dialogo(nullptr, QStringLiteral("SaveDialog1"));
    dialogo.Filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    dialogo.Title = QStringLiteral("Exportar dados do grid");
    dialogo.DefaultExt = QStringLiteral("xlsx");
    if (!dialogo.Execute()) return {};
    QString arquivo = dialogo.FileName;
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += QStringLiteral(".xlsx");
    if (QFileInfo::exists(arquivo) &&
        ui::MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), ui::MsgDlgType::Confirmation,
                       ui::mbYesNo) == ui::mrNo)
        return {};
    return arquivo;
}

void ExportaGridExcel(QTableView* Vista, ui::DatasetModel* Modelo) {
    const QString arquivo = SelecionaArquivoExcel();
    if (arquivo.isEmpty()) return;
    const QString extensao = QFileInfo(arquivo).suffix().toUpper();
    if (extensao != QLatin1String("XLS") && extensao != QLatin1String("XLSX"))
        throw Exception(QStringLiteral("Extensão de arquivo não suportada!"));
    if (!escritor()) throw Exception(QStringLiteral("Exportação para planilha indisponível."));
    while (Modelo->canFetchMore({})) Modelo->fetchMore({});
    std::vector<int> colunas;
    TabelaExportada tabela;
    for (int i = 0; i < Modelo->columnCount(); ++i) {
        if (Vista->isColumnHidden(i)) continue;
        colunas.push_back(i);
        tabela.Titulos << Modelo->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    tabela.Linhas = Modelo->rowCount();
    tabela.Valor = [Modelo, colunas](int linha, int coluna) { return Modelo->Value(linha, colunas.at(coluna)); };
    escritor()(tabela, arquivo, extensao.toLower());
    ui::MessageDlg(QStringLiteral("Exportação do grid concluída."), ui::MsgDlgType::Information, ui::mbOK);
}

void ExportaGridExcel(ui::CxGridDBTableView* Grid) { ExportaGridExcel(Grid, Grid->Model()); }

void ExportaGridExcel(ui::DBGrid* Grid) { ExportaGridExcel(Grid, Grid->Model()); }

} // namespace torka
