#include "core/forms/C_Global_Form7.h"
#include "ui_C_Global_Form7.h"

#include "core/forms/TeclaEnter.h"
#include "platform/db/Dataset.h"
#include "platform/ui/UiBinder.h"

namespace torka::forms {

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("CF_Global_Form7"));
    Ui_TCF_Global_Form7 arquivo;
    arquivo.setupUi(this);
    ui::UiBinder(*this).Apply();
    Template_Separator1 = arquivo.Template_Separator1;
    Panel_Separator_1 = arquivo.Panel_Separator_1;
    KeyPreview = true;
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

void TCF_Global_Form7::FormKeyPress(QObject*, QChar& key) { TeclaEnter(*this, key, RegraEnter::SingleForm); }

void TCF_Global_Form7::SetFlagField(db::Dataset& DataSet, const QStringList& Field, unsigned Flags) {
    for (const QString& nome : Field) {
        db::Field& campo = DataSet.FieldByName(nome);
        campo.SetProviderFlags(Flags);
        campo.SetRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(db::Dataset& DataSet, const QStringList& Keys) {
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        db::Field& campo = DataSet.Fields(i);
        if (Keys.contains(campo.FieldName(), Qt::CaseInsensitive))
            campo.SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        else
            campo.SetProviderFlags(campo.ProviderFlags() & ~unsigned(db::pfInWhere));
    }
}

} // namespace torka::forms

#include "moc_C_Global_Form7.cpp"
