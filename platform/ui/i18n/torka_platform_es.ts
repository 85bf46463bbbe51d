<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>torka::ui::Dialogs</name>
    <message><source>Aviso</source><translation>Aviso</translation></message>
    <message><source>Erro</source><translation>Error</translation></message>
    <message><source>Informação</source><translation>Información</translation></message>
    <message><source>Confirmação</source><translation>Confirmación</translation></message>
    <message><source>Todos</source><translation>Todos</translation></message>
</context>
</TS>
