// Buffers, declarations and queries of the recording backend. Buffers keep their bytes in
// memory and refuse locks past the end, as the OpenGL ones do; every operation goes to the
// call log ("VertexBuffer::Lock(offset,size,flags)", "Query::GetData(hasData,size,flags)")
// and its result can be scripted. Destruction is logged too ("VertexBuffer::Destroy()"), so that tests
// see which Direct3D objects the device gave up.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

namespace testsupport {

class CallLog;

IDirect3DVertexBuffer9* NewRecordingVertexBuffer(CallLog& log, const D3DVERTEXBUFFER_DESC& desc);
IDirect3DIndexBuffer9* NewRecordingIndexBuffer(CallLog& log, const D3DINDEXBUFFER_DESC& desc);
// elements ends with D3DDECL_END.
IDirect3DVertexDeclaration9* NewRecordingDeclaration(CallLog& log, const D3DVERTEXELEMENT9* elements);
IDirect3DQuery9* NewRecordingQuery(CallLog& log, D3DQUERYTYPE type);

}  // namespace testsupport
