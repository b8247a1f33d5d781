/*
 * Turns the classes and natives known to g_Kernel into text and keeps no state between calls.
 * ExportDescription writes a fixed header, then passes the kernel's class array through
 * DescribeClass and the script server's native map through DescribeNative. Both build their lines
 * with DescribeEntry, so methods and natives read alike apart from the tag KindTag puts before a
 * method. The kernel must exist before natives are described or an export starts; the script
 * server may be absent.
 */
#include "Engine/DescriptionExport.h"

#include "Core/Allocate.h"
#include "Core/Kernel.h"
#include "Core/file/IFile.h"
#include "Core/rtClass.h"
#include "Core/script/ScriptMethod.h"
#include "Core/script/ScriptServer.h"
#include "Engine/tkxapp.h"

namespace tkx {

namespace {

bool IsEmptyText(const char* text)
{
    return !text || !*text;
}

// "ret name( args )   /* description */" with "??? " for a missing return text and "()" for
// missing arguments.
CStr DescribeEntry(const char* returnType, const char* name, const char* arguments, const char* description)
{
    CStr text;
    text += IsEmptyText(returnType) ? CStr("??? ") : CStr(returnType) + " ";
    text += name;
    text += IsEmptyText(arguments) ? CStr("()") : CStr("( ") + arguments + " )";
    if (!IsEmptyText(description))
        text += CStr("   /* ") + description + " */";
    return text;
}

const char* KindTag(int32_t kind)
{
    switch (kind) {
    case SCRIPT_METHOD_CONTEXT:
        return "[M] ";
    case SCRIPT_METHOD_ARG_STACK:
        return "[N] ";
    default:
        return "";
    }
}

bool HasMethods(const Class& cl)
{
    // The first record alone decides, because a table without methods starts with its end mark.
    return cl.m_scriptMethods && !IsEmptyText(cl.m_scriptMethods[0].m_name);
}

constexpr const char* kRule = "-==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==-\n";

}  // namespace

CStr DescribeClass(const Class* cl)
{
    if (!cl)
        return CStr();
    CStr text = CStr("Class ") + cl->m_name;
    if (const Class* parent = cl->GetParent())
        text += CStr(" : public ") + parent->m_name;
    text += "\n{\n";
    if (!cl->m_scriptMethods || !cl->m_scriptMethods[0].m_name) {
        text += "\t[Empty export table so far]\n";
    } else {
        // The table carries no count: a record with a null name ends it, so each table must close
        // with one.
        for (const ScriptMethod* method = cl->m_scriptMethods; method->m_name; ++method)
            text += CStr("\t") + KindTag(method->m_kind) +
                    DescribeEntry(method->m_returnType, method->m_name, method->m_arguments, method->m_description) +
                    "\n";
    }
    text += "}";
    return text;
}

CStr DescribeNative(const CStr& name)
{
    // An absent script server and an unknown name both give an empty text, so a caller cannot tell
    // them apart.
    const ScriptServer* scripts = g_Kernel->GetScriptServer();
    if (!scripts)
        return CStr();
    const ScriptServer::NativeDescriptions& natives = scripts->GetNativeDescriptions();
    const auto found = natives.find(name);
    if (found == natives.end())
        return CStr();
    const ScriptServer::NativeDescription& native = found->second;
    return DescribeEntry(native.m_returnType.c_str(), name.c_str(), native.m_arguments.c_str(),
                         native.m_description.c_str());
}

void ExportDescription(IFile& file, bool skipEmpty)
{
    file.WriteText(kRule);
    file.WriteText("-==\n");
    file.WriteText("-== Log category  : Generic export description\n");
    file.WriteText("-== Type\t\t  : ");
    file.WriteText(skipEmpty ? "Skipping those classes w/ empty export map\n" : "All\n");
    file.WriteText("-== Build         : ");
    file.WriteText(tkxApplication::kTitle);
    file.WriteText("\n");
    file.WriteText("-==\n");
    file.WriteText("-== Note, this is a run-time info, so some functions and classes might\n");
    file.WriteText("-== be unavailable if, for instance, server is not loaded yet...\n");
    file.WriteText("-==\n");
    file.WriteText(kRule);
    file.WriteText("\n");
    file.WriteText("** Classes **\n\n");

    Class** classes = nullptr;
    int count = 0;
    g_Kernel->GetClasses(classes, count);
    for (int i = 0; i < count; ++i) {
        if (skipEmpty && !HasMethods(*classes[i]))
            continue;
        file.WriteText((DescribeClass(classes[i]) + "\n\n").c_str());
    }
    // GetClasses hands over the array, which is given back here once the last class is written.
    Release(classes);

    file.WriteText("\n\n\n");
    file.WriteText("** Global native functions **\n\n");
    // Without a script server the heading above still appears, with nothing under it.
    if (const ScriptServer* scripts = g_Kernel->GetScriptServer()) {
        // The map orders its names byte by byte.
        for (const auto& [name, native] : scripts->GetNativeDescriptions())
            file.WriteText((DescribeNative(name) + "\n\n").c_str());
    }
}

}  // namespace tkx
