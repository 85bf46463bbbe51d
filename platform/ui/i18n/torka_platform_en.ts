<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>torka::ui::Dialogs</name>
    <message><source>Aviso</source><translation>Warning</translation></message>
    <message><source>Erro</source><translation>Error</translation></message>
    <message><source>Informação</source><translation>Information</translation></message>
    <message><source>Confirmação</source><translation>Confirmation</translation></message>
    <message><source>Todos</source><translation>All</translation></message>
</context>
</TS>
